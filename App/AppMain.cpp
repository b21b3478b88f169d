/*
 * Turns the command line into AppOptions for a game run and ReportOptions for a report, merge or
 * sweep, using CLI11. ParseCommandLine declares the options, lets AddReportCommands add the
 * subcommands, and only then parses, which fills the bound fields. Validators judge the raw text
 * during the parse, and a few values are worked out once it has succeeded. Help, version and bad
 * input leave the parser as exceptions and become exit codes here, so the caller goes on only
 * after a negative result.
 */
#include "App/AppMain.h"
#include "App/AppOptions.h"
#include "App/OptionChecks.h"
#include "App/ReportRunner.h"
#include "App/Version.h"
#include "Engine/Assets/AssetRoot.h"
#include "Engine/Core/Quote.h"
#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <cstdio>
#include <fmt/format.h>
#include <vector>

namespace App {

namespace {

// A window size "WxH", each side 64 to 16384 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    const char* end = text.data() + text.size();
    auto [x, e1] = std::from_chars(text.data(), end, width);
    // Parsing stops at the first character that is no digit, which must be the separator; testing
    // for the end first keeps "720" from being read past its last character.
    if (e1 != std::errc() || x == end || (*x != 'x' && *x != 'X')) return false;
    auto [at, e2] = std::from_chars(x + 1, end, height);
    // Requiring the second number to reach the end rejects trailing text such as "720x1280px". A
    // negative side parses as an int and is then refused by the lower bound.
    return e2 == std::errc() && at == end && width >= 64 && height >= 64 && width <= 16384 && height <= 16384;
}

const CLI::Validator kWindowSize(
    [](std::string& text) -> std::string {
        // Scratch values: this only judges the text, and ParseCommandLine converts it again into
        // the options after the parse.
        int w = 0, h = 0;
        if (!ParseSize(text, w, h))
            return fmt::format("expects a size WxH such as 720x1280 (64 to 16384 pixels a side), not {}",
                               Engine::Quote::Short(text));
        // To CLI11 an empty string means the value passed; any other text is the error shown.
        return {};
    },
    "WxH");

// Shared by the game's --bot and the report's. The match is exact, so "Smart" is refused.
const std::vector<std::string> kBotLevels{"passive", "random", "smart", "monkey"};

// "FIRST..LAST" or one series "N", from 1.
bool ParseSeries(const std::string& text, long& first, long& last) {
    // Zero marks a bound as unread, and since series count from 1 it fails the final test.
    first = last = 0;
    const char* end = text.data() + text.size();
    auto [at, e1] = std::from_chars(text.data(), end, first);
    // A lone number is a range of one: "3" gives 3 to 3.
    if (e1 == std::errc() && at == end) last = first;
    else if (e1 == std::errc() && end - at > 2 && at[0] == '.' && at[1] == '.') {
        // For "1..5", at points to the first dot, so the second number starts two characters on.
        // "1.." has nothing after the dots, skips this branch and leaves last at 0.
        auto [to, e2] = std::from_chars(at + 2, end, last);
        if (e2 != std::errc() || to != end) last = 0;
    }
    // Also refuses a reversed range: "5..3" parses but has last below first.
    return first >= 1 && last >= first;
}

const CLI::Validator kSeriesRange(
    [](std::string& text) -> std::string {
        long first = 0, last = 0;
        if (!ParseSeries(text, first, last))
            return fmt::format("expects series FIRST..LAST from 1 (such as 1..5), not {}", Engine::Quote::Short(text));
        return {};
    },
    "");

// The options keep references into r, which must therefore outlive the parse.
void AddReportCommands(CLI::App& cli, ReportOptions& r) {
    auto* report = cli.add_subcommand("report", "Play many matches with the bot and write a balance report");
    report->add_option("--bot", r.bot, "Bot level: passive, random, smart or monkey (default smart)")
        ->check(CLI::IsMember(kBotLevels))
        ->type_name("LEVEL");
    OptionChecks::AddWhole(*report, "--matches", r.matches, 1, 1000000, "a number of matches from 1 to 1000000",
                           "Matches to play (default 100)")
        ->type_name("N");
    OptionChecks::AddWhole(*report, "--threads", r.threads, 1, 256, "a number of threads from 1 to 256",
                           "Threads to play them on (default 1)")
        ->type_name("N");
    OptionChecks::AddSeed(*report, "--seed", r.seed, "Seed of the whole report (default 1)")->type_name("SEED");
    // Not marked required, because "report merge" gives --out to the merge subcommand and would
    // then fail the requirement on its parent. ParseCommandLine checks for it after the parse
    // instead.
    report->add_option("--out", r.out, "Directory for report.json, report.svg and matches.json")->type_name("DIR");
    report->add_option("--assets", r.assetsDir, "The game's Assets directory")
        ->check(OptionChecks::ExistingDirectory())
        ->type_name("DIR");
    report
        ->add_option_function<std::string>(
            "--series",
            [&r](const std::string& text) {
                // Parsed into locals first, so r.series is set only from a whole, valid range and
                // otherwise stays as it was.
                long first = 0, last = 0;
                if (ParseSeries(text, first, last)) r.series = std::pair{first, last};
            },
            "Play only these series of eight matches (from 1), a shard for 'report merge'")
        ->check(kSeriesRange)
        ->type_name("FIRST..LAST");
    // One value per --set, with repeats gathered in order; without the limit, a vector option
    // would also swallow the arguments that follow it.
    report
        ->add_option("--set", r.overrides,
                     "Change one tuning value for this run, as Templates/AbmPrice.json:price=18 (repeatable)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->type_name("PATH=VALUE");
    // Nested under report, so a merge also counts as the report subcommand, and r.merge is what
    // tells the two apart.
    auto* merge = report->add_subcommand("merge", "Join shards of one report into the report one run gives");
    merge->add_option("DIR", r.mergeDirs, "Shard directories")->required()->check(OptionChecks::ExistingDirectory());
    merge->add_option("--out", r.out, "Directory for the merged report")->required()->type_name("DIR");
    merge->callback([&r] { r.merge = true; });

    auto* sweep = cli.add_subcommand("sweep", "Play a report for every combination of tuning values in FILE");
    // Main chooses the sweep over a plain report by this field being non-empty.
    sweep->add_option("FILE", r.sweepFile, "The sweep: values to try, bot, matches a point, goal (see README)")
        ->required()
        ->type_name("FILE");
    sweep->add_option("--out", r.out, "Directory for the point reports, sweep.csv and sweep.svg")->type_name("DIR");
    OptionChecks::AddWhole(*sweep, "--threads", r.threads, 1, 256, "a number of threads from 1 to 256",
                           "Threads to play the series of all points on (default 1)")
        ->type_name("N");
    sweep->add_option("--assets", r.assetsDir, "The game's Assets directory")
        ->check(OptionChecks::ExistingDirectory())
        ->type_name("DIR");
    sweep->add_flag("--plan", r.sweepPlan, "Print the points as JSON and play nothing");
    sweep->add_flag("--collect", r.sweepCollect, "Only write the table and plot from the point reports in --out");
}

} // namespace

int ParseCommandLine(int argc, char** argv, AppOptions& o, ReportOptions& r, bool& isReport) {
    CLI::App cli{"Skysalvo: a strategy game of rockets between two floating islands."};
    cli.set_version_flag("--version", Version::Text(), "Print the version and the commit it was built from");
    cli.add_flag("--headless", o.headless, "Run a match with no window and print the log");
    // The range starts at 0, so the default of -1 still means that no count was given, which Main
    // relies on to choose its own.
    OptionChecks::AddWhole(cli, "--frames", o.frames, 0, LONG_MAX, "a whole number of frames, 0 or more",
                           "Number of frames to run (headless default 300)")
        ->type_name("N");
    // Left empty when not given, which lets Main take the seed from a recording instead.
    OptionChecks::AddSeed(cli, "--seed", o.seed, "Master random seed (default: from entropy)")->type_name("SEED");
    OptionChecks::AddSeconds(cli, "--dt", o.dt, 1e-4, 1.0, "Frame duration in seconds for headless runs (default 1/30)")
        ->type_name("SECONDS");
    cli.add_option("--input", o.inputFile, "Replay a script of pointer events (see README)")->type_name("FILE");
    cli.add_option("--data-dir", o.dataDir, "Where preferences and analytics are stored")->type_name("DIR");
    cli.add_option("--assets", o.assetsDir,
                   "The game's Assets directory (default " + Engine::AssetRoot::Default().string() + ")")
        ->check(OptionChecks::ExistingDirectory())
        ->type_name("DIR");
    OptionChecks::AddLanguage(cli, "--language", o.language, o.languageCode,
                              "For this launch: a language code (es, ar, zh-Hans) or a system language number "
                              "(0 to 43), overriding the stored choice and the locale")
        ->type_name("LANG");
    cli.add_flag("--debug", o.debug, "Debug aids (frame rate and level labels)");
    cli.add_flag("--stats", o.stats, "Print frame rate, frame costs, triangles, draw calls and memory once a second");
    cli.add_flag("--colour", o.colours, "Colour the log's rich-text tags in the terminal");
    cli.add_flag("--mute", o.mute, "Play without sound, whatever the settings say");
    OptionChecks::AddWhole(cli, "--width", o.width, 64, 16384, "a width from 64 to 16384 pixels",
                           "Window width in pixels (default: as the window was left)")
        ->type_name("PIXELS");
    OptionChecks::AddWhole(cli, "--height", o.height, 64, 16384, "a height from 64 to 16384 pixels",
                           "Window height in pixels (default: as the window was left)")
        ->type_name("PIXELS");
    // Kept as text here; width and height are set from it after the parse.
    cli.add_option("--size", o.size, "Window size in pixels, WxH, for this launch (default: as the window was left)")
        ->check(kWindowSize)
        ->type_name("WxH");
    cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen instead of opening a window");
    cli.add_option("--screenshot", o.screenshot, "Save the last frame drawn as a PNG file")
        ->check(OptionChecks::WritableFile())
        ->type_name("FILE");
    cli.add_option("--bot", o.bot, "Let the bot play: passive, random, smart or monkey")
        ->check(CLI::IsMember(kBotLevels))
        ->type_name("LEVEL");
    OptionChecks::AddWhole(cli, "--matches", o.matches, 1, 1000000, "a number of matches from 1 to 1000000",
                           "With --bot, whole matches to play (default 1)")
        ->type_name("N");
    cli.add_option("--record", o.record, "Write every pointer event of the run to FILE, an input script")
        ->check(OptionChecks::WritableFile())
        ->type_name("FILE");
    // To watch what a report's override does to a match, in a window or headless.
    cli.add_option("--set", o.overrides, "Change one tuning value for this run, as in report --set (repeatable)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->type_name("PATH=VALUE");
    AddReportCommands(cli, r);
    try {
        // Bound fields, validators and the merge callback all take effect in this call, so the
        // subcommand and --out tests have to follow it.
        cli.parse(argc, argv);
        isReport = cli.got_subcommand("report") || cli.got_subcommand("sweep");
        // Thrown inside the try block so that it is printed and returned like the parser's own
        // errors.
        if (cli.got_subcommand("report") && !r.merge && r.out.empty()) throw CLI::RequiredError("report: --out");
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests derive from ParseError in CLI11, so their handlers must come
        // before the general one or they would end with code 2.
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::puts(e.what());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "skysalvo: %s\nRun with --help for the options.\n",
                     OptionChecks::Shortened(e.what()).c_str());
        return 2;
    }
    // Runs last, so --size wins over --width and --height wherever they stand on the line. The
    // result can be ignored because kWindowSize has already accepted the same text.
    if (!o.size.empty()) ParseSize(o.size, o.width, o.height);
    // Counts the options rather than comparing values: "--width 720" equals the default but is
    // still an explicit request.
    o.sizeGiven = cli.count("--size") + cli.count("--width") + cli.count("--height") > 0;
    // Negative, so it cannot be taken for an exit code; Main returns at once on 0 or more.
    return -1;
}

} // namespace App
