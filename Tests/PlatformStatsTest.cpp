// The measuring mode of a played window: start-up to the first frame once, then where each
// second's frames spent their time.
#include "App/AppMain.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

TEST(PlatformStats, AWindowTellsItsFirstFrameOnceThenEachSecond) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto data = std::filesystem::temp_directory_path() / ("skysalvo-stats-" + std::to_string(::getpid()));
    // These strings own the characters that argv points into, so the vector must not change once
    // the pointers are taken.
    std::vector<std::string> args{"skysalvo", "--stats", "--mute",  "--frames",   "75",         "--seed",
                                  "1",        "--size",  "180x320", "--data-dir", data.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    const int code = App::Main(int(argv.size()), argv.data());
    // Ends the capture and removes the directory before the first assertion, so a failing exit
    // code leaves neither behind.
    const std::string out = testing::internal::GetCapturedStdout();
    std::filesystem::remove_all(data);
    ASSERT_EQ(code, 0);

    const std::regex first(R"(stats: first frame drawn ([0-9.]+) ms after start \(([0-9.]+) ms of CPU, all threads\) )"
                           R"(\| peak memory ([0-9.]+) MB)");
    const std::regex second(
        R"(stats: [0-9.]+ fps \| cpu ms a frame: rules [0-9.]+, physics [0-9.]+, draw submit )"
        R"([0-9.]+, other threads [0-9.]+ \| waiting [0-9.]+ ms \| [0-9]+ triangles, [0-9]+ draw calls \| memory .*)");
    std::vector<std::string> lines;
    // Walks the output line by line and keeps those starting with the seven characters "stats: ".
    // Other output is skipped, as is a last line without a newline.
    for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        if (out.compare(at, 7, "stats: ") == 0) lines.push_back(out.substr(at, end - at));
    // At least three: the first frame's line, the start-up steps and one per-second line.
    ASSERT_GE(lines.size(), 3u) << out;
    std::smatch m;
    // The whole line has to match. The captures point into lines[0], so that string must stay
    // unchanged while m is read.
    ASSERT_TRUE(std::regex_match(lines[0], m, first)) << lines[0];
    EXPECT_GT(std::stod(m[1]), 0);
    EXPECT_GT(std::stod(m[2]), 0);
    EXPECT_GT(std::stod(m[3]), 1);
    // Then the main thread's steps to that frame, in order, adding up to its time.
    const std::regex step(R"(,? ([a-z -]+) ([0-9.]+) \(([0-9.]+)\))");
    const std::string prefix = "stats: start-up, wall ms (main thread's CPU ms):";
    ASSERT_EQ(lines[1].rfind(prefix, 0), 0u) << lines[1];
    std::vector<std::string> names;
    double wall = 0;
    const std::string steps = lines[1].substr(prefix.size());
    // Each match is one step, such as " video 12.3 (4.5)": name, wall time, CPU time. The iterator
    // refers to steps and step, so both are named variables, not temporaries.
    for (auto it = std::sregex_iterator(steps.begin(), steps.end(), step); it != std::sregex_iterator(); ++it) {
        names.push_back((*it)[1]);
        wall += std::stod((*it)[2]);
    }
    // Compares the whole list, so a missing, extra or reordered step fails.
    EXPECT_EQ(names, (std::vector<std::string>{"command line", "video", "services", "window and context", "assets",
                                               "sound", "match tools", "renderer", "scene", "first frame"}))
        << lines[1];
    // The steps' wall times are summed from printed figures, so 1 ms of slack absorbs rounding. A
    // larger gap means time that no step accounts for.
    EXPECT_NEAR(wall, std::stod(m[1]), 1.0);
    for (size_t i = 2; i < lines.size(); ++i) EXPECT_TRUE(std::regex_match(lines[i], second)) << lines[i];
}

} // namespace
