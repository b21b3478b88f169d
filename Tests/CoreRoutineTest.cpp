/*
 * Checks on which frame waiting routines and delayed calls go on, and what stops them. The table
 * tests start their work from the driver's Update in frame 1 and note the frame count in a vector,
 * so the expected lists are frame numbers. The others count the ticks of an endless routine while
 * its owner is disabled, deactivated or destroyed. Frames last 1/30 s, and work that falls due
 * between two frames runs on the later one.
 */
#include "CoreTestKit.h"
#include <gtest/gtest.h>

using namespace CoreTest;
using Engine::Routine;

namespace {

int64_t Frame() { return Engine::Runtime::Current().time.frameCount; }

enum class WaitKind { Frame, Seconds, RealSeconds, FixedStep, Nested };

// Started in frame 1, the child passes two waits and ends in frame 3, so it notes -3. The caller
// must then note 3: a nested routine hands control back in the same frame and not one later.
Routine Child(std::vector<int64_t>* marks) {
    co_await Engine::WaitForFrame{};
    co_await Engine::WaitForFrame{};
    marks->push_back(-Frame()); // the child's end, negated to tell it apart
}

// Notes the frame before and after one wait of the given kind.
Routine WaitOnce(WaitKind kind, double seconds, std::vector<int64_t>* marks) {
    // The first step runs inside StartRoutine, so this notes the frame of the start.
    marks->push_back(Frame());
    switch (kind) {
    case WaitKind::Frame: co_await Engine::WaitForFrame{}; break;
    case WaitKind::Seconds: co_await Engine::WaitForSeconds{seconds}; break;
    case WaitKind::RealSeconds: co_await Engine::WaitForSecondsRealtime{seconds}; break;
    case WaitKind::FixedStep: co_await Engine::WaitForFixedUpdate{}; break;
    case WaitKind::Nested: co_await Child(marks); break;
    }
    marks->push_back(Frame());
}

// One wait and the frame numbers it must leave behind. `seconds` matters only to the two timed
// kinds, and timeScale slows game time but not real time.
struct WaitCase {
    const char* name;
    WaitKind kind;
    double seconds;
    float timeScale;
    std::vector<int64_t> marks; // frame of the first step, [child end], frame of the resumption
};
// Cases print by name in test names and failures, not as raw bytes.
void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class RoutineWait : public ::testing::TestWithParam<WaitCase> {};

// Frames last 1/30 s; the routine starts inside the Update of frame 1 (game time 1/30 s).
TEST_P(RoutineWait, ResumesOnTheExpectedFrame) {
    const WaitCase& c = GetParam();
    TestRuntime t;
    t.rt.time.timeScale = c.timeScale;
    std::vector<int64_t> marks;
    t.Load([&](Engine::Scene& s) {
        Driver* d = AddObjectWith<Driver>(s, "Driver");
        // The driver pointer is captured by value because it is a local of the scene builder,
        // which has returned long before the first Update. The marks belong to the test and are
        // captured by reference.
        d->onUpdate = [&, d](int64_t frame) {
            if (frame == 1) d->StartRoutine(WaitOnce(c.kind, c.seconds, &marks));
        };
    });
    // Twelve frames go well past the latest expected resumption, frame 7, so a wait that ends late
    // shows a wrong number and not just a missing one.
    t.Frames(12);
    EXPECT_EQ(marks, c.marks);
}

// A wait of 0.05 s from frame 1 is due at 0.0833 s; frame 2 is at 0.0667 s and frame 3 at 0.1 s,
// so it resumes on 3. At half time scale a frame adds only 1/60 s of game time, so 0.1 s takes six
// frames and ends on 7.
const WaitCase kWaits[] = {
    {"OneFrame", WaitKind::Frame, 0, 1, {1, 2}},
    {"ZeroSecondsStillWaitsAFrame", WaitKind::Seconds, 0, 1, {1, 2}},
    {"TenthOfASecondIsThreeFrames", WaitKind::Seconds, 0.1, 1, {1, 4}},
    {"BetweenFramesRoundsUp", WaitKind::Seconds, 0.05, 1, {1, 3}},
    {"GameSecondsFollowTimeScale", WaitKind::Seconds, 0.1, 0.5, {1, 7}},
    {"RealSecondsIgnoreTimeScale", WaitKind::RealSeconds, 0.1, 0.5, {1, 4}},
    {"FixedStepComesWithTheNextFrame", WaitKind::FixedStep, 0, 1, {1, 2}},
    {"NestedRoutineResumesItsCallerAtOnce", WaitKind::Nested, 0, 1, {1, -3, 3}},
};

INSTANTIATE_TEST_SUITE_P(Core, RoutineWait, ::testing::ValuesIn(kWaits),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts once at the start and once per resumption, and never ends by itself, so it shows whether
// something else stopped it. The counter must stay alive for as long as the routine can be
// resumed.
Routine Ticker(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await Engine::WaitForFrame{};
    }
}

TEST(CoreRoutine, FirstStepRunsInsideStartAndStopByHandleEndsIt) {
    TestRuntime t;
    Driver* d = nullptr;
    t.Load([&](Engine::Scene& s) { d = AddObjectWith<Driver>(s, "Driver"); });
    int ticks = 0;
    Engine::RoutineHandle h = d->StartRoutine(Ticker(&ticks));
    // No frame has run yet, so this tick comes from the start itself. Two frames then bring it to
    // 3, where it must stay after the stop.
    EXPECT_EQ(ticks, 1);
    t.Frames(2);
    EXPECT_EQ(ticks, 3);
    d->StopRoutine(h);
    EXPECT_FALSE(t.rt.scheduler.IsRunning(h));
    t.Frames(2);
    EXPECT_EQ(ticks, 3);
    d->StopRoutine(h); // stopping twice is harmless
}

TEST(CoreRoutine, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    TestRuntime t;
    Driver* parentDriver = nullptr;
    Driver* childDriver = nullptr;
    t.Load([&](Engine::Scene& s) {
        parentDriver = AddObjectWith<Driver>(s, "Parent");
        childDriver = AddObjectWith<Driver>(s, "Child", &parentDriver->GetSceneObject());
    });
    int parentTicks = 0, childTicks = 0;
    parentDriver->StartRoutine(Ticker(&parentTicks));
    childDriver->StartRoutine(Ticker(&childTicks));

    // Only the component is switched off, not its object, so both routines go on: one tick at the
    // start and two from the frames make 3.
    parentDriver->SetEnabled(false);
    t.Frames(2);
    EXPECT_EQ(parentTicks, 3) << "a disabled component keeps its routines";

    parentDriver->GetSceneObject().SetActive(false);
    t.Frames(2);
    // Reactivating the object does not revive its routines. The counts stay at 3 and the scheduler
    // holds none, so they were ended and not paused.
    parentDriver->GetSceneObject().SetActive(true);
    t.Frames(2);
    EXPECT_EQ(parentTicks, 3);
    EXPECT_EQ(childTicks, 3) << "deactivating a parent stops the routines below it";
    EXPECT_EQ(t.rt.scheduler.RoutineCount(), 0u);
}

TEST(CoreRoutine, RefusedOnAnInactiveObjectWithALogLine) {
    TestRuntime t;
    t.rt.log.Capture(true);
    Driver* d = nullptr;
    t.Load([&](Engine::Scene& s) { d = AddObjectWith<Driver>(s, "Sleeper"); });
    d->GetSceneObject().SetActive(false);
    int ticks = 0;
    // The handle tests false and the body does not run at all, not even the first step that
    // normally runs inside the start; the tick count stays 0.
    EXPECT_FALSE(d->StartRoutine(Ticker(&ticks)));
    EXPECT_EQ(ticks, 0);
    ASSERT_EQ(t.rt.log.Captured().size(), 1u);
    EXPECT_NE(t.rt.log.Captured()[0].find("Sleeper"), std::string::npos);
}

TEST(CoreRoutine, DestructionStopsRoutinesAndDelayedCalls) {
    TestRuntime t;
    Driver* d = nullptr;
    t.Load([&](Engine::Scene& s) { d = AddObjectWith<Driver>(s, "Doomed"); });
    int ticks = 0, calls = 0;
    d->StartRoutine(Ticker(&ticks));
    d->Invoke("Late", 0.2f, [&] { ++calls; });
    // Called between frames, the destruction takes effect at the end of the next one. The routine
    // therefore gets one more resumption, which with the tick at its start makes 2.
    Engine::Destroy(&d->GetSceneObject());
    // The delayed call would fall due after six frames, so running ten proves that it was dropped
    // and not merely still pending.
    t.Frames(10);
    EXPECT_EQ(ticks, 2) << "still resumed in the frame of the destruction";
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t.rt.scheduler.RoutineCount(), 0u);
}

// Delayed calls: request in the Update of frame 1, note the frames on which the call runs.
struct InvokeCase {
    const char* name;
    // Makes the delayed calls on the given driver; each call notes its frame in the given list.
    std::function<void(Driver&, std::vector<int64_t>&)> request;
    std::vector<int64_t> frames;
};
// Cases print by name in test names and failures, not as raw bytes.
void PrintTo(const InvokeCase& c, std::ostream* out) { *out << c.name; }

class DelayedCall : public ::testing::TestWithParam<InvokeCase> {};

TEST_P(DelayedCall, RunsOnTheExpectedFrames) {
    const InvokeCase& c = GetParam();
    TestRuntime t;
    std::vector<int64_t> frames;
    t.Load([&](Engine::Scene& s) {
        Driver* d = AddObjectWith<Driver>(s, "Driver");
        d->onUpdate = [&, d](int64_t frame) {
            if (frame == 1) c.request(*d, frames);
        };
    });
    t.Frames(10);
    EXPECT_EQ(frames, c.frames);
}

// The frame is read when the call runs, not when it is requested. The closure keeps only a
// reference, so the list must outlive every pending call.
auto Mark(std::vector<int64_t>& frames) {
    return [&frames] { frames.push_back(Frame()); };
}

// At 1/30 s a frame, 0.1 s is three frames: a request in frame 1 runs on 4, and the repeating one
// again on 7 and 10. The test stops after frame 10, so the third repeat is the last one seen.
const InvokeCase kInvokes[] = {
    {"ZeroDelayWaitsForTheNextFrame", [](Driver& d, auto& f) { d.Invoke("Go", 0, Mark(f)); }, {2}},
    {"TenthOfASecond", [](Driver& d, auto& f) { d.Invoke("Go", 0.1f, Mark(f)); }, {4}},
    {"CancelledByName",
     [](Driver& d, auto& f) {
         d.Invoke("Go", 0.1f, Mark(f));
         d.Invoke("Keep", 0.2f, Mark(f));
         // Cancelling goes by name and leaves other names alone: the 0.1 s call never runs, and
         // the 0.2 s one comes six frames after the request, on frame 7.
         d.CancelInvoke("Go");
     },
     {7}},
    {"Repeating", [](Driver& d, auto& f) { d.InvokeRepeating("Tick", 0.1f, 0.1f, Mark(f)); }, {4, 7, 10}},
    {"FiresWhileTheOwnerIsInactive",
     [](Driver& d, auto& f) {
         d.Invoke("Go", 0.1f, Mark(f));
         // Deactivation ends an object's routines but not its delayed calls, so this one still
         // runs on frame 4.
         d.GetSceneObject().SetActive(false);
     },
     {4}},
};

INSTANTIATE_TEST_SUITE_P(Core, DelayedCall, ::testing::ValuesIn(kInvokes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoreRoutine, IsInvokingUntilTheCallRuns) {
    TestRuntime t;
    Driver* d = nullptr;
    t.Load([&](Engine::Scene& s) { d = AddObjectWith<Driver>(s, "Driver"); });
    d->Invoke("Go", 0.05f, [] {});
    EXPECT_TRUE(d->IsInvoking("Go"));
    EXPECT_FALSE(d->IsInvoking("Other"));
    // Requested before the first frame, the call is due at 0.05 s. Frame 2 ends the wait at 0.0667
    // s, and from then on the name is no longer pending.
    t.Frames(2);
    EXPECT_FALSE(d->IsInvoking("Go"));
}

} // namespace
