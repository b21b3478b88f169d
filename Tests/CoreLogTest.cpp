// The terminal sink: raw lines, or the log's colour tags as terminal colours; warnings and errors
// on standard error, named so that a check finds them by severity, whatever their colour.
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::Severity;

// What one line left on each of the two standard streams; an empty string means nothing was
// written there.
struct Printed {
    std::string out, err;
};

// Sends a single line through a fresh terminal sink while both streams are captured. Both captures
// must be collected before returning, because GoogleTest allows only one capture of a stream at a
// time and the next call starts new ones.
Printed Print(bool colours, const std::string& line, Severity severity = Severity::Info) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Engine::Log::TerminalSink(colours)(line, severity);
    std::string out = ::testing::internal::GetCapturedStdout();
    return {out, ::testing::internal::GetCapturedStderr()};
}

TEST(CoreLog, TerminalSinkTurnsColourTagsIntoTerminalColours) {
    const std::string line = "<color=red>lost</color> <color>GameProcess: Battle</color> <color=#ffe066>3</color>";
    // With colours off the tags pass through untouched and only the line end is added.
    EXPECT_EQ(Print(false, line).out, line + "\n");
    // A bare tag and a hex colour both come out as cyan, code 36, while a named colour gets its
    // own code. Each closing tag becomes a reset.
    EXPECT_EQ(Print(true, line).out, "\x1b[31mlost\x1b[0m \x1b[36mGameProcess: Battle\x1b[0m \x1b[36m3\x1b[0m\n");
    // The second tag is never closed, and the sink adds no reset of its own at the end of the
    // line.
    EXPECT_EQ(Print(true, "<color=green>a</color><color=yellow>b").out, "\x1b[32ma\x1b[0m\x1b[33mb\n");
    // What only looks like a tag stays as it is.
    EXPECT_EQ(Print(true, "<colour> <color <b> </color=red> 1 < 2").out, "<colour> <color <b> </color=red> 1 < 2\n");
}

TEST(CoreLog, TheSeverityAndNotTheColourChoosesTheStream) {
    struct Case {
        Severity severity;
        std::string line, out, err;
    };
    // The first and last rows are both tagged red, yet one goes to standard output and the other
    // to standard error. The severity name is put in front of the whole line, before any tag, and
    // Info gets none.
    const Case cases[] = {
        {Severity::Info, "<color=red>level_start: level = 1</color>", "<color=red>level_start: level = 1</color>\n",
         ""},
        {Severity::Warning, "Preferences: not saved", "", "warning: Preferences: not saved\n"},
        {Severity::Error, "<color=red>FogInit: no fog</color>", "", "error: <color=red>FogInit: no fog</color>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Printed printed = Print(false, c.line, c.severity);
        EXPECT_EQ(printed.out, c.out);
        EXPECT_EQ(printed.err, c.err);
    }
}

TEST(CoreLog, SinksAndTheCaptureKeepEachLinesSeverity) {
    Engine::Runtime runtime;
    // Format, Warning and Error are static and reach the log of the current runtime, so this must
    // come before the first of them.
    runtime.MakeCurrent();
    runtime.log.Capture(true);
    std::vector<std::pair<std::string, Severity>> seen;
    runtime.log.AddSink([&](const std::string& line, Severity severity) { seen.emplace_back(line, severity); });
    std::vector<std::string> plain;
    // A sink may leave out the severity; it still receives lines of every severity, three here.
    runtime.log.AddSink([&](const std::string& line) { plain.push_back(line); });
    Engine::Log::Format("Rocket: {} launched", "player");
    Engine::Log::Warning("<color=yellow>{}: a routine cannot start on an inactive object</color>", "Hud");
    Engine::Log::Error("<color=red>{}: the level list is empty</color>", "LevelRepository");
    const std::vector<std::pair<std::string, Severity>> expected{
        {"Rocket: player launched", Severity::Info},
        {"<color=yellow>Hud: a routine cannot start on an inactive object</color>", Severity::Warning},
        {"<color=red>LevelRepository: the level list is empty</color>", Severity::Error},
    };
    // Sinks get the finished text: the placeholders are filled in and the colour tags are still
    // there, since only the terminal sink translates them.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(plain.size(), 3u);
    EXPECT_EQ(runtime.log.Captured().size(), 3u);
    // Asking for one severity filters the capture, while asking without one returned all three
    // lines just above.
    EXPECT_EQ(runtime.log.Captured(Severity::Error),
              std::vector<std::string>{"<color=red>LevelRepository: the level list is empty</color>"});
    runtime.log.ClearCaptured();
    EXPECT_TRUE(runtime.log.Captured(Severity::Error).empty());
}

} // namespace
