#pragma once

namespace App {

struct AppOptions;
struct ReportOptions;

// Parses the command line and runs the game; returns the process exit code
// (0 success, 2 bad command line, input or assets).
int Main(int argc, char** argv);
// Reads and checks the command line: -1 when the game (or, with `isReport`, the report) should
// run, otherwise the exit code (0 after --help, 2 for a bad command line, its message printed).
int ParseCommandLine(int argc, char** argv, AppOptions& options, ReportOptions& report, bool& isReport);

} // namespace App
