/*
 * Checks scripted pointer input from its text to what a game reads each frame. The first tests
 * parse short scripts and look at the error text, the parsed lines and the frame durations, or
 * feed a script by hand into an Input and Time of their own. The later ones go through Replay,
 * where a Feeder added to a test runtime feeds the script before each sampling and a Sample is
 * taken after every frame. A script keeps its place between feeds, so frames must be fed in rising
 * order and each replay parses its text anew.
 */
#include "CoreTestKit.h"
#include "Engine/Core/InputScript.h"
#include <gtest/gtest.h>

namespace {

using Engine::InputScript;
using Engine::PointerEvent;
using Type = PointerEvent::Type;

struct ScriptError {
    const char* name;
    const char* text;
    const char* message; // expected start of the error, after the file name
};
// Cases print by name in test names and failures, not as raw bytes.
void PrintTo(const ScriptError& c, std::ostream* out) { *out << c.name; }

class InputScriptErrors : public ::testing::TestWithParam<ScriptError> {};

TEST_P(InputScriptErrors, NameTheFileAndTheLine) {
    const ScriptError& c = GetParam();
    try {
        // Parse has to throw here. Reaching the next statement means the bad script was accepted,
        // which fails the case and shows its text.
        InputScript::Parse(c.text, "taps.txt");
        FAIL() << "accepted: " << c.text;
    } catch (const Engine::InputScriptError& e) {
        // rfind with position 0 can match only at the very start, so this is a prefix test: the
        // error must begin with the file name, a colon and the expected text, while the rest of
        // the wording stays free.
        EXPECT_EQ(std::string(e.what()).rfind(std::string("taps.txt:") + c.message, 0), 0u) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Core, InputScriptErrors,
    ::testing::Values(ScriptError{"TooFewWords", "1 down 10", "1: expected"},
                      ScriptError{"TooManyWords", "1 down 1 2 0 9", "1: expected"},
                      ScriptError{"UnknownAction", "# taps\n1 press 1 1", "2: unknown action \"press\""},
                      ScriptError{"FractionalFrame", "1.5 down 1 1", "1: bad frame"},
                      ScriptError{"NegativeTime", "-1s down 1 1", "1: bad time"},
                      ScriptError{"BareSeconds", "s down 1 1", "1: bad time"},
                      ScriptError{"WordForCoordinate", "1 down left 1", "1: bad coordinates"},
                      ScriptError{"NotANumber", "1 down nan 1", "1: bad coordinates"},
                      ScriptError{"FractionalTouch", "1 down 1 1 1.5", "1: bad touch number"},
                      ScriptError{"FramesGoingBack", "5 down 1 1\n\n3 up 1 1", "3: frame 3 is earlier"},
                      ScriptError{"TimesGoingBack", "1s down 1 1\n0.5s up 1 1", "2: time \"0.5s\" is earlier"},
                      ScriptError{"ScreenTooSmall", "1 screen 63 1280", "1: bad screen size \"63 1280\""},
                      ScriptError{"ScreenFractional", "1 screen 720.5 1280", "1: bad screen size"},
                      ScriptError{"ScreenWithATouch", "1 screen 720 1280 1", "1: bad screen size"},
                      ScriptError{"DurationByTime", "1s dt 0.02", "1: a dt line names a frame number"},
                      ScriptError{"DurationZero", "1 dt 0", "1: bad frame duration \"0\""},
                      ScriptError{"DurationWord", "1 dt fast", "1: bad frame duration"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoreInputScript, ReadsCommentsBlankLinesAndBothKindsOfTime) {
    InputScript s = InputScript::Parse("# a tap\n\n2 down 10.5 20 # press\r\n0.25s up 10 -4 3\n", "ok.txt");
    ASSERT_EQ(s.Lines().size(), 2u);
    const auto& a = s.Lines()[0];
    EXPECT_FALSE(a.byTime);
    EXPECT_EQ(a.frame, 2);
    EXPECT_EQ(a.event.type, Type::Down);
    EXPECT_EQ(a.event.position, glm::vec2(10.5f, 20));
    EXPECT_EQ(a.sourceLine, 3);
    const auto& b = s.Lines()[1];
    EXPECT_TRUE(b.byTime);
    EXPECT_DOUBLE_EQ(b.time, 0.25);
    EXPECT_EQ(b.event.touchId, 3);
    EXPECT_EQ(b.event.position, glm::vec2(10, -4));
}

// A landscape window shows the upright game area in its middle; later pointer positions are
// window pixels mapped into that area, as a real window's are.
TEST(CoreInputScript, AScreenLineResizesTheWindowAndQueuesNoPointerEvent) {
    // The press stands before the screen line of the same frame, so it keeps the coordinates of
    // the old window. Swapping the two lines would change the position expected below.
    InputScript s = InputScript::Parse("0 down 5 5\n0 screen 1280 720\n1 up 640 360\n", "resize.txt");
    Engine::Input input;
    Engine::Time time;
    Engine::Screen screen;
    s.Feed(input, time, &screen);
    EXPECT_EQ(glm::ivec2(screen.windowWidth, screen.windowHeight), glm::ivec2(1280, 720));
    // The game area keeps the full height and a 9:16 shape: 720 * 9 / 16 = 405 pixels wide.
    EXPECT_EQ(glm::ivec2(screen.width, screen.height), glm::ivec2(405, 720));
    input.Sample();
    ASSERT_EQ(input.FrameEvents().size(), 1u);
    EXPECT_EQ(input.FrameEvents()[0].type, Type::Down);
    EXPECT_EQ(input.FrameEvents()[0].position, glm::vec2(5, 5)); // before the resize
    time.frameCount = 1;
    s.Feed(input, time, &screen);
    input.Sample();
    ASSERT_EQ(input.FrameEvents().size(), 1u);
    // The area is centred, so its left edge lies at (1280 - 405) / 2 = 437 in whole pixels, and
    // window x 640 becomes 203. The y stays 360 because the area fills the height.
    EXPECT_EQ(input.FrameEvents()[0].position, glm::vec2(640 - 437, 360));
}

// A recording's frame durations hold from their frame until the next one; before the first, none.
TEST(CoreInputScript, FrameDurationsHoldUntilTheNextAndQueueNothing) {
    InputScript s = InputScript::Parse("3 dt 0.016\n3 down 1 1\n6 dt 0.05\n", "timed.txt");
    // No duration has been named before frame 3, so the result is empty and not zero. After the
    // last dt line its value holds without end, as the query for frame 900 shows.
    EXPECT_FALSE(s.DurationOf(2).has_value());
    EXPECT_EQ(s.DurationOf(3), 0.016);
    EXPECT_EQ(s.DurationOf(5), 0.016);
    EXPECT_EQ(s.DurationOf(6), 0.05);
    EXPECT_EQ(s.DurationOf(900), 0.05);
    Engine::Input input;
    Engine::Time time;
    // Jumping straight to frame 6 makes one feed take every line up to that frame, the late press
    // of frame 3 included. Only that press becomes an event; the two dt lines are used up without
    // queueing anything, so the script is finished.
    time.frameCount = 6;
    s.Feed(input, time);
    input.Sample();
    EXPECT_EQ(input.FrameEvents().size(), 1u);
    EXPECT_TRUE(s.Finished());
}

TEST(CoreInputScript, AMissingFileIsNamed) {
    try {
        InputScript::Load("/nonexistent/taps.txt");
        FAIL();
    } catch (const Engine::InputScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/taps.txt"), std::string::npos);
    }
}

// Feeds a script into input before each frame's sampling, as the headless runner does.
class Feeder : public Engine::FrameSystem {
public:
    explicit Feeder(InputScript s) : script(std::move(s)) {}
    // Feeding has to come before the runtime samples its input, or an event written for frame 3
    // would be seen one frame late.
    void BeforeInput() override {
        Engine::Runtime& rt = Engine::Runtime::Current();
        script.Feed(rt.input, rt.time);
    }
    InputScript script;
};

// What a game sees of the pointer after one frame. The defaulted comparison is exact, floats
// included, which works because the scripts use whole-number positions.
struct Sample {
    bool down, held, up;
    float x;
    int touches;
    bool operator==(const Sample&) const = default;
};

// Runs the script in an empty scene and returns one Sample per frame, so element 0 belongs to
// frame 1. The feeder is added before the first frame, so no script line is missed.
std::vector<Sample> Replay(const char* text, bool multiTouch, int frames) {
    CoreTest::TestRuntime t;
    t.rt.input.multiTouchEnabled = multiTouch;
    t.rt.AddSystem(std::make_unique<Feeder>(InputScript::Parse(text, "replay.txt")));
    t.Load([](Engine::Scene&) {});
    std::vector<Sample> out;
    for (int i = 0; i < frames; ++i) {
        t.rt.Frame();
        const Engine::Input& in = t.rt.input;
        out.push_back({in.PointerDown(), in.PointerHeld(), in.PointerUp(), in.PointerPosition().x, in.TouchCount()});
    }
    return out;
}

TEST(CoreInput, PrimaryPointerPressHoldReleaseByFrameAndTime) {
    // Frames last 1/30 s: 0.1s is frame 3.
    auto samples = Replay("1 down 5 0\n2 move 6 0\n0.1s up 7 0\n4 down 8 0\n4 up 9 0\n", true, 5);
    // The fourth frame gets both a press and a release, so down and up are set together while held
    // is false, and x is that of the release. Frame 5 has no line: the flags clear but the last
    // position, 9, remains.
    EXPECT_EQ(samples, (std::vector<Sample>{{true, true, false, 5, 1},
                                            {false, true, false, 6, 1},
                                            {false, false, true, 7, 0},
                                            {true, false, true, 9, 0}, // a tap within one frame
                                            {false, false, false, 9, 0}}));
}

TEST(CoreInput, MultiTouchOffDeliversOnlyTheFirstTouch) {
    // The second finger presses, moves and lifts while the first stays down. With multi-touch off
    // none of that may show: x stays 5 in frame 2, and only the first finger's own lines bring the
    // move to 7 and the release.
    const char* twoFingers = "1 down 5 0 0\n1 down 50 0 1\n2 move 60 0 1\n2 up 60 0 1\n3 move 7 0 0\n4 up 7 0 0\n";
    auto off = Replay(twoFingers, false, 4);
    EXPECT_EQ(off, (std::vector<Sample>{{true, true, false, 5, 1},
                                        {false, true, false, 5, 1},
                                        {false, true, false, 7, 1},
                                        {false, false, true, 7, 0}}));
    auto on = Replay(twoFingers, true, 4);
    EXPECT_EQ(on[0], (Sample{true, true, false, 5, 2})) << "the first touch stays the primary pointer";
    // The second finger has moved and lifted within frame 2, so the count falls back to 1 and the
    // primary position is still 5.
    EXPECT_EQ(on[1], (Sample{false, true, false, 5, 1}));
}

} // namespace
