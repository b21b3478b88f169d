#pragma once

namespace App {

// Parses the command line and runs the game; returns the process exit code
// (0 success, 2 bad command line, input or assets).
int Main(int argc, char** argv);

} // namespace App
