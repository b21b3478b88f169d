#include "App/AppMain.h"
#include "App/AppOptions.h"
#include "App/HeadlessRunner.h"
#ifdef SKYSALVO_HAS_PLATFORM
#include "App/WindowedRunner.h"
#endif
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <fmt/format.h>

namespace App {

namespace {

// A count of frames: a whole number, 0 or more, said plainly when it is not.
const CLI::Validator kFrameCount(
    [](std::string& text) -> std::string {
        long value = 0;
        const char* end = text.data() + text.size();
        auto [at, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc() || at != end || value < 0)
            return fmt::format("expects a whole number of frames, 0 or more, not \"{}\"", text);
        return {};
    },
    "");

// A window size "WxH", each side 64 to 16384 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    const char* end = text.data() + text.size();
    auto [x, e1] = std::from_chars(text.data(), end, width);
    if (e1 != std::errc() || x == end || (*x != 'x' && *x != 'X')) return false;
    auto [at, e2] = std::from_chars(x + 1, end, height);
    return e2 == std::errc() && at == end && width >= 64 && height >= 64 && width <= 16384 && height <= 16384;
}

const CLI::Validator kWindowSize(
    [](std::string& text) -> std::string {
        int w = 0, h = 0;
        if (!ParseSize(text, w, h))
            return fmt::format("expects a size WxH such as 720x1280 (64 to 16384 pixels a side), not \"{}\"", text);
        return {};
    },
    "WxH");

int ParseCommandLine(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Skysalvo: a strategy game of rockets between two floating islands."};
    cli.add_flag("--headless", o.headless, "Run a match with no window and print the log");
    cli.add_option("--frames", o.frames, "Number of frames to run (headless default 300)")
        ->check(kFrameCount)
        ->type_name("N");
    cli.add_option("--seed", o.seed, "Master random seed (default: from entropy)")->type_name("SEED");
    cli.add_option("--dt", o.dt, "Frame duration in seconds for headless runs (default 1/30)")
        ->check(CLI::Range(1e-4, 1.0))
        ->type_name("SECONDS");
    cli.add_option("--input", o.inputFile, "Replay a script of pointer events (see README)")->type_name("FILE");
    cli.add_option("--data-dir", o.dataDir, "Where preferences and analytics are stored")->type_name("DIR");
    cli.add_option("--assets", o.assetsDir, "The game's Assets directory")->type_name("DIR");
    cli.add_option("--language", o.language, "System language number, overriding the locale")
        ->check(CLI::Range(0, 42))
        ->type_name("N");
    cli.add_flag("--debug", o.debug, "Debug aids (frame rate and level labels)");
    cli.add_flag("--stats", o.stats, "Print frame rate, frame costs, triangles, draw calls and memory once a second");
    cli.add_flag("--colour", o.colours, "Colour the log's rich-text tags in the terminal");
    cli.add_flag("--mute", o.mute, "Play without sound, whatever the settings say");
    cli.add_option("--width", o.width, "Window width in pixels (default 720)")
        ->check(CLI::Range(64, 16384))
        ->type_name("PIXELS");
    cli.add_option("--height", o.height, "Window height in pixels (default 1280)")
        ->check(CLI::Range(64, 16384))
        ->type_name("PIXELS");
    cli.add_option("--size", o.size, "Window size in pixels, WxH (default 720x1280)")->check(kWindowSize)->type_name("WxH");
    cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen instead of opening a window");
    cli.add_option("--screenshot", o.screenshot, "Save the last frame drawn as a PNG file")->type_name("FILE");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "skysalvo: %s\nRun with --help for the options.\n", e.what());
        return 2;
    }
    if (!o.size.empty()) ParseSize(o.size, o.width, o.height);
    return -1;
}

} // namespace

int Main(int argc, char** argv) {
    AppOptions options;
    if (int code = ParseCommandLine(argc, argv, options); code >= 0) return code;
#ifdef SKYSALVO_HAS_PLATFORM
    if (!options.headless) return RunWindowed(options);
#else
    if (!options.headless) std::fprintf(stderr, "skysalvo: built without a window; running headless\n");
#endif
    if (options.frames < 0) options.frames = 300;
    return RunHeadless(options);
}

} // namespace App
