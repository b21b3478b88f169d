// The terminal sink: raw lines, or the log's colour tags as terminal colours.
#include "Engine/Core/Log.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Printed(bool colours, const std::string& line) {
    ::testing::internal::CaptureStdout();
    Engine::Log::TerminalSink(colours)(line);
    return ::testing::internal::GetCapturedStdout();
}

TEST(CoreLog, TerminalSinkTurnsColourTagsIntoTerminalColours) {
    const std::string line = "<color=red>lost</color> <color>GameProcess: Battle</color> <color=#ffe066>3</color>";
    EXPECT_EQ(Printed(false, line), line + "\n");
    EXPECT_EQ(Printed(true, line), "\x1b[31mlost\x1b[0m \x1b[36mGameProcess: Battle\x1b[0m \x1b[36m3\x1b[0m\n");
    EXPECT_EQ(Printed(true, "<color=green>a</color><color=yellow>b"), "\x1b[32ma\x1b[0m\x1b[33mb\n");
    // What only looks like a tag stays as it is.
    EXPECT_EQ(Printed(true, "<colour> <color <b> </color=red> 1 < 2"), "<colour> <color <b> </color=red> 1 < 2\n");
}

} // namespace
