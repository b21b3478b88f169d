#pragma once
#include "App/AppOptions.h"

namespace App {

// Runs the match scene with no window for a number of frames, printing every log line raw.
int RunHeadless(const AppOptions& options);

} // namespace App
