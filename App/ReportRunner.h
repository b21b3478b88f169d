#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct ReportOptions {
    std::string bot = "smart";
    long matches = 100;
    int threads = 1;
    std::optional<uint64_t> seed = 1;
    std::string out;
    std::string assetsDir;
    double dt = 1.0 / 30.0;
};

// Plays `matches` matches with the bot on `threads` threads and writes DIR/report.json and
// DIR/report.svg. The matches come in fixed series of one runtime each, seeded from `seed` by
// their number, so the report is the same for any thread count.
int RunReport(const ReportOptions& options);

} // namespace App
