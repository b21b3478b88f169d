// The command line: every bad value is refused before the first frame, with one short message
// naming the option, and exit 2.
#include "App/AppMain.h"
#include "App/AppOptions.h"
#include "App/MatchTools.h"
#include "App/OptionChecks.h"
#include "App/ReportRunner.h"
#include <CLI/Error.hpp>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// One refused command line: the arguments that follow "skysalvo --headless", and a piece of text
// that must appear somewhere in the error output. The piece need not be the whole message, so a
// case can pin just the part that matters to it.
struct BadLine {
    std::vector<std::string> args;
    const char* message;
};

// GoogleTest finds this overload by the type of its argument and uses it to show a case's value.
// The cut at 40 characters keeps the 100000-digit arguments from flooding the output; shorter ones
// print whole.
void PrintTo(const BadLine& line, std::ostream* os) {
    for (const std::string& a : line.args) *os << a.substr(0, 40) << ' ';
}

class AppCommandLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(AppCommandLine, RefusesBeforeTheFirstFrame) {
    std::vector<std::string> args{"skysalvo", "--headless"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    // These pointers lead into the strings of args, so args must not grow or change once they are
    // taken. The vector is filled completely first for that reason.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // Both streams are captured around the one call and fetched before the first expectation, so a
    // failing check prints to the real output.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = App::Main(int(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
    EXPECT_EQ(out, "") << "nothing may run before the command line is known to be good";
    // The bound has force in the cases built from huge: echoing such a token whole would give over
    // 100000 characters.
    EXPECT_LT(err.size(), 200u) << "a bad token is quoted in part only: " << err;
}

// Too many digits for any 64-bit number. It serves both as an option's value and as the tail of an
// unknown option's name, since each is quoted back by a different message.
const std::string huge(100000, '7');

// Values sit on or just past a limit where there is one: 18446744073709551616 is 2^64, one more
// than the largest seed. Messages spelled out in full pin the exact wording once, and later cases
// for the same option check only its start.
INSTANTIATE_TEST_SUITE_P(
    Values, AppCommandLine,
    ::testing::Values(
        BadLine{{"--dt", "nan"}, "--dt: expects a duration in seconds from 0.0001 to 1, not \"nan\""},
        BadLine{{"--dt", "inf"}, "--dt: expects a duration"}, BadLine{{"--dt", "0"}, "--dt: expects a duration"},
        BadLine{{"--dt", "-0.03"}, "--dt: expects a duration"},
        BadLine{{"--seed", "18446744073709551616"}, "--seed: expects a whole number from 0 to 18446744073709551615"},
        BadLine{{"--seed", "-1"}, "--seed: expects a whole number"},
        BadLine{{"--frames", "0x10"}, "--frames: expects a whole number of frames"},
        BadLine{{"--frames", huge}, "not \"7777777777"},
        BadLine{{"--language", "1e1"}, "--language: expects a language number"},
        BadLine{{"--width", "-720"}, "--width: expects a width"},
        BadLine{{"--no-such-option" + huge}, "not expected: --no-such-option7777"},
        BadLine{{"--input", SKYSALVO_TESTS_DIR "/data"}, "data: cannot read the input script: it is a directory"},
        BadLine{{"--assets", "/no/such/skysalvo/assets"}, "--assets: no directory \"/no/such/skysalvo/assets\""},
        BadLine{{"--assets", SKYSALVO_TESTS_DIR "/cli.cmake"}, "cli.cmake\" is not a directory"},
        BadLine{{"--screenshot", "/no/such/skysalvo/shot.png"}, "--screenshot: no directory \"/no/such/skysalvo\""},
        BadLine{{"--screenshot", SKYSALVO_TESTS_DIR}, "names a directory, not a file"},
        BadLine{{"--input", "/dev/zero"}, "/dev/zero: cannot read the input script: it is not a regular file"},
        BadLine{{"--input", SKYSALVO_TESTS_DIR "/data/huge-coordinate.input"},
                "huge-coordinate.input:3: coordinates \"1e300 640\" are outside any screen"},
        BadLine{{"--input", SKYSALVO_TESTS_DIR "/data/huge-seed.input"},
                "huge-seed.input:1: \"99999999999999999999999\" is not a seed"},
        BadLine{{"--input", SKYSALVO_TESTS_DIR "/data/negative-frames.input"},
                "negative-frames.input:4: \"-5\" is not a number of frames"},
        // Refused before the recording could truncate the script (a broken check fails parsing instead).
        BadLine{
            {"--input", SKYSALVO_TESTS_DIR "/data/bad_input.txt", "--record", SKYSALVO_TESTS_DIR "/data/bad_input.txt"},
            "would overwrite the --input script it replays"}));

// Reading a pipe would wait for a writer for ever: it is refused at once, like a device.
TEST(AppCommandLineFiles, PipeAsTheInputScriptIsRefused) {
    // mkdtemp writes the unique name over the six X characters, so it needs a writable buffer and
    // not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "skysalvo-pipe-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());
    std::string fifo = (dir / "script.input").string(), data = (dir / "data").string();
    // Asserted, because without the pipe the run would be refused for a missing file and the test
    // would show nothing about pipes. No writer ever opens it, so a blocking open for reading
    // would hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> args{"skysalvo", "--headless", "--input", fifo, "--data-dir", data};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    EXPECT_EQ(App::Main(int(argv.size()), argv.data()), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("script.input: cannot read the input script: it is not a "
                                                          "regular file"),
              std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(AppCommandLineNumbers, AreDecimalWholeNumbersInRange) {
    // The range asked for below is 0 to 1000, so -1 can mark a refusal without clashing with an
    // accepted value.
    struct Case {
        const char* text;
        long long value; // -1: refused
    };
    // Leading zeros do not mean octal: "010" is 10, not 8, and "09" is valid. Signs, spaces,
    // prefixes and exponents are refused even where the value would fit. "1001" is one past the
    // range, and the last text is too large for 64 bits.
    for (Case c : {Case{"0", 0}, Case{"010", 10}, Case{"09", 9}, Case{"300", 300}, Case{"+5", -1}, Case{" 5", -1},
                   Case{"5 ", -1}, Case{"0x10", -1}, Case{"0o7", -1}, Case{"1e3", -1}, Case{"", -1}, Case{"1001", -1},
                   Case{"99999999999999999999", -1}}) {
        SCOPED_TRACE(c.text);
        if (c.value < 0)
            EXPECT_THROW(App::OptionChecks::ParseWhole("--n", c.text, 0, 1000, "a number"), CLI::ValidationError);
        else EXPECT_EQ(App::OptionChecks::ParseWhole("--n", c.text, 0, 1000, "a number"), c.value);
    }
}

// Runs that must not touch a person's profile: a bot's and one with tuning overrides, unless a
// data directory is named for them.
TEST(AppCommandLineProfile, BotsAndOverridesKeepNothingUnlessADataDirectoryIsNamed) {
    struct Case {
        std::vector<std::string> args;
        bool keepsNothing;
    };
    // The override and the bot each appear with and without --data-dir, which shows that naming a
    // directory is what turns keepsNothing back to false. The plain run is false without one.
    for (const Case& c :
         {Case{{}, false}, Case{{"--bot", "smart"}, true}, Case{{"--set", "Templates/AbmPrice.json:price=4"}, true},
          Case{{"--set", "Templates/AbmPrice.json:price=4", "--data-dir", "/tmp/d"}, false},
          Case{{"--bot", "random", "--data-dir", "/tmp/d"}, false}}) {
        std::vector<std::string> args{"skysalvo", "--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // Fresh for each case, so an option set by one line cannot carry over into the next.
        App::AppOptions options;
        App::ReportOptions report;
        bool isReport = false;
        // A good line gives -1 here, which no exit code such as 2 can be mistaken for. Only
        // parsing happens; no game is started.
        ASSERT_EQ(App::ParseCommandLine(int(argv.size()), argv.data(), options, report, isReport), -1);
        // The flag is read from the options WithBotDefaults returns, not from the parsed ones.
        EXPECT_EQ(App::WithBotDefaults(options).keepNothing, c.keepsNothing) << testing::PrintToString(c.args);
    }
}

} // namespace
