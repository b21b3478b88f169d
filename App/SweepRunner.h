#pragma once

namespace App {

struct ReportOptions;

// skysalvo sweep FILE --out DIR: one report a point in DIR/points/N, then DIR/sweep.csv (the
// figures of every point) and DIR/sweep.svg (their plot, the points that meet the goal framed).
// With --plan it only prints the points, for a script that plays them elsewhere; with --collect
// it only makes the table and plot from the point reports such a script left in DIR.
int RunSweep(const ReportOptions& options);

} // namespace App
