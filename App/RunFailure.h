#pragma once
#include <exception>

namespace App {

// How a run that threw ends, the same for the headless and the windowed run: one line on standard
// error, exit 2 for faulty input (command line, input script, assets), 1 for anything else.
int ReportRunFailure(std::exception_ptr failure);

} // namespace App
