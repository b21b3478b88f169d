#include "App/AppMain.h"
#include "App/AppOptions.h"
#include "App/HeadlessRunner.h"
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fmt/format.h>

namespace App {

namespace {

int ParseCommandLine(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Skysalvo: a strategy game of rockets between two floating islands."};
    cli.add_flag("--headless", o.headless, "Run a match with no window and print the log");
    cli.add_option("--frames", o.frames, "Number of frames to run (headless default 300)")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "Master random seed (default: from entropy)");
    cli.add_option("--dt", o.dt, "Frame duration in seconds for headless runs")->check(CLI::Range(1e-4, 1.0));
    cli.add_option("--input", o.inputFile, "Replay a script of pointer events (see README)");
    cli.add_option("--data-dir", o.dataDir, "Where preferences and analytics are stored");
    cli.add_option("--assets", o.assetsDir, "The game's Assets directory");
    cli.add_option("--language", o.language, "System language number, overriding the locale")->check(CLI::Range(0, 43));
    cli.add_flag("--debug", o.debug, "Debug aids (frame rate and level labels)");
    cli.add_flag("--colour", o.colours, "Colour the log's rich-text tags in the terminal");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "skysalvo: %s\nRun with --help for the options.\n", e.what());
        return 2;
    }
    return -1;
}

} // namespace

int Main(int argc, char** argv) {
    AppOptions options;
    if (int code = ParseCommandLine(argc, argv, options); code >= 0) return code;
    if (options.frames < 0) options.frames = 300;
    return RunHeadless(options);
}

} // namespace App
