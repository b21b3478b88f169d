/*
 * Checks the order in which components get their notifications, by comparing a journal of strings
 * with a written list. Each case builds a scene of tagged probes, and changes it either from the
 * driver's callbacks inside a frame or from functions run between frames. A frame marker adds F1,
 * F2 and so on, so the list shows on which side of a frame boundary each notification fell.
 * Objects that must start inactive or disabled are prepared outside the scene and then adopted,
 * since joining the scene is what sets off their first notifications.
 */
#include "CoreTestKit.h"
#include <gtest/gtest.h>

using namespace CoreTest;
using Engine::Scene;
using Engine::SceneObject;
using Strings = std::vector<std::string>;

namespace {

// One frame lasts exactly one fixed step here, so every frame shows one FixedUpdate.
constexpr double kFrame = 0.02;

// One scenario and its whole expected journal. The comparison is exact, so an extra, missing or
// swapped notification fails the case.
struct LifecycleCase {
    const char* name;
    // Builds the scene; may hand the driver its work and register work between frames.
    std::function<void(Scene&, Driver&, std::vector<std::function<void()>>& afterFrame)> build;
    Strings expected;
};
// Cases print by name in test names and failures, not as raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* out) { *out << c.name; }

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, MatchesTheRuntimeModel) {
    const LifecycleCase& c = GetParam();
    TestRuntime t(kFrame);
    t.rt.AddSystem(std::make_unique<FrameMarker>());
    std::vector<std::function<void()>> afterFrame;
    // The builder runs again when a case reloads the scene, so `build` must work more than once.
    // It may capture the locals of this test by reference because they live until the test ends.
    t.Load([&](Scene& scene) {
        Driver* driver = AddObjectWith<Driver>(scene, "Driver");
        c.build(scene, *driver, afterFrame);
    });
    // At least two frames run, even for a case with no work between frames. A longer afterFrame
    // extends the run, and an empty function in it means a frame with nothing to do afterwards,
    // which is why each entry is tested before the call.
    for (size_t i = 0; i < std::max<size_t>(afterFrame.size(), 2); ++i) {
        t.rt.Frame();
        if (i < afterFrame.size() && afterFrame[i]) afterFrame[i]();
    }
    EXPECT_EQ(Journal(), c.expected);
}

SceneObject* ProbeObject(Scene& scene, const std::string& tag, SceneObject* parent = nullptr) {
    return &AddProbe(scene, tag, parent)->GetSceneObject();
}

// Deactivates and tags the object before the scene adopts it. Were it active on joining, Awake and
// OnEnable would enter the journal at load, and the cases that expect nothing before F1 would
// fail.
SceneObject* InactiveProbeObject(Scene& scene, const std::string& tag) {
    auto object = std::make_unique<SceneObject>(tag);
    object->SetActive(false);
    object->AddComponent<Probe>()->tag = tag;
    return scene.Adopt(std::move(object));
}

const LifecycleCase kCases[] = {
    {"ActiveAtLoad",
     [](Scene& s, Driver&, auto&) { ProbeObject(s, "a"); },
     {"a.Awake", "a.OnEnable", "F1", "a.Start", "a.FixedUpdate", "a.Update", "F2", "a.FixedUpdate", "a.Update"}},
    {"InactiveAtLoadActivatedBetweenFrames",
     [](Scene& s, Driver&, auto& after) {
         SceneObject* a = InactiveProbeObject(s, "a");
         after = {[a] { a->SetActive(true); }, {}};
     },
     {"F1", "a.Awake", "a.OnEnable", "F2", "a.Start", "a.FixedUpdate", "a.Update"}},
    {"ActivatedDuringAFrameStartsNextFrame",
     [](Scene& s, Driver& d, auto&) {
         SceneObject* a = InactiveProbeObject(s, "a");
         // Activation inside Update wakes and enables the probe at once, before F2, but Start,
         // FixedUpdate and Update wait for the next frame.
         d.onUpdate = [a](int64_t frame) {
             if (frame == 1) a->SetActive(true);
         };
     },
     {"F1", "a.Awake", "a.OnEnable", "F2", "a.Start", "a.FixedUpdate", "a.Update"}},
    {"InstantiatedDuringUpdateIsNotUpdatedThatFrame",
     [](Scene&, Driver& d, auto&) {
         // The template never joins the scene, so it journals nothing itself; only its copy does.
         // It is held by a shared pointer because std::function needs a copyable callable, and the
         // callback keeps it alive for as long as the driver may use it.
         auto tmpl = std::make_shared<SceneObject>("copy");
         tmpl->AddComponent<Probe>()->tag = "copy";
         d.onUpdate = [tmpl](int64_t frame) {
             if (frame == 1) Engine::Instantiate(*tmpl);
         };
     },
     {"F1", "copy.Awake", "copy.OnEnable", "F2", "copy.Start", "copy.FixedUpdate", "copy.Update"}},
    {"InstantiatedDuringAFixedStepStartsNextFrame",
     [](Scene&, Driver& d, auto&) {
         auto tmpl = std::make_shared<SceneObject>("copy");
         tmpl->AddComponent<Probe>()->tag = "copy";
         // The Update phase of frame 1 is still to come when the copy is made, yet the copy takes
         // no part in it: all its frame work begins after F2.
         d.onFixedUpdate = [tmpl](int64_t frame) {
             if (frame == 1) Engine::Instantiate(*tmpl);
         };
     },
     {"F1", "copy.Awake", "copy.OnEnable", "F2", "copy.Start", "copy.FixedUpdate", "copy.Update"}},
    {"CreatedDisabledStartsOnceEnabled",
     [](Scene& s, Driver&, auto& after) {
         auto object = std::make_unique<SceneObject>("a");
         Probe* p = object->AddComponent<Probe>();
         p->tag = "a";
         // Disabled before joining the scene on an active object, the probe still gets Awake.
         // OnEnable comes when it is enabled, and Start in the frame after that.
         p->SetEnabled(false);
         s.Adopt(std::move(object));
         after = {[p] { p->SetEnabled(true); }, {}};
     },
     {"a.Awake", "F1", "a.OnEnable", "F2", "a.Start", "a.FixedUpdate", "a.Update"}},
    {"DisabledComponentSkipsFramesAndComesBack",
     [](Scene& s, Driver&, auto& after) {
         Probe* p = AddProbe(s, "a");
         // Three entries make three frames: off after the first, on after the second, and an empty
         // last entry so that the third frame shows the probe working again. Start is not
         // repeated.
         after = {[p] { p->SetEnabled(false); }, [p] { p->SetEnabled(true); }, {}};
     },
     {"a.Awake", "a.OnEnable", "F1", "a.Start", "a.FixedUpdate", "a.Update", "a.OnDisable", "F2", "a.OnEnable", "F3",
      "a.FixedUpdate", "a.Update"}},
    {"ParentDeactivationReachesChildrenWithoutSecondAwake",
     [](Scene& s, Driver&, auto& after) {
         SceneObject* p = ProbeObject(s, "p");
         ProbeObject(s, "c", p);
         // The child is never switched itself; it follows its parent. Both directions run parent
         // first, and coming back brings OnEnable but neither Awake nor Start again.
         after = {[p] { p->SetActive(false); }, [p] { p->SetActive(true); }, {}};
     },
     {"p.Awake",
      "p.OnEnable",
      "c.Awake",
      "c.OnEnable",
      "F1",
      "p.Start",
      "c.Start",
      "p.FixedUpdate",
      "c.FixedUpdate",
      "p.Update",
      "c.Update",
      "p.OnDisable",
      "c.OnDisable",
      "F2",
      "p.OnEnable",
      "c.OnEnable",
      "F3",
      "p.FixedUpdate",
      "c.FixedUpdate",
      "p.Update",
      "c.Update"}},
    {"DestroyedDuringAFrameGoesAtItsEndChildrenFirst",
     [](Scene& s, Driver& d, auto&) {
         SceneObject* p = ProbeObject(s, "p");
         ProbeObject(s, "c", p);
         d.onUpdate = [p](int64_t frame) {
             // Destroy only marks the object here: parent and child still get their Update in this
             // frame. At its end the child is disabled and destroyed completely before the parent,
             // the reverse of the parent-first order of a deactivation.
             if (frame == 1) Engine::Destroy(p);
         };
     },
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "F1", "p.Start", "c.Start", "p.FixedUpdate", "c.FixedUpdate",
      "p.Update", "c.Update", "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy", "F2"}},
    {"NeverActivatedIsNeverCreatedNorDestroyedWithNotifications",
     [](Scene& s, Driver& d, auto&) {
         SceneObject* a = InactiveProbeObject(s, "a");
         d.onUpdate = [a](int64_t frame) {
             // An object that never woke gets no OnDisable or OnDestroy either, so the journal
             // holds nothing but the frame marks.
             if (frame == 1) Engine::Destroy(a);
         };
     },
     {"F1", "F2"}},
    {"SceneReloadDestroysThenBuildsAfresh",
     [](Scene& s, Driver& d, auto&) {
         ProbeObject(s, "a");
         d.onUpdate = [](int64_t frame) {
             // The request waits until the frame's updates are over. The old probe is then torn
             // down and the new one woken before F2. The frame count runs on across the load, so
             // the rebuilt driver does not see frame 1 again and reload forever.
             if (frame == 1) Engine::Runtime::Current().LoadScene(0);
         };
     },
     // The second load builds the same scene: its driver stays quiet on later frames.
     {"a.Awake", "a.OnEnable", "F1", "a.Start", "a.FixedUpdate", "a.Update", "a.OnDisable", "a.OnDestroy", "a.Awake",
      "a.OnEnable", "F2", "a.Start", "a.FixedUpdate", "a.Update"}},
};

INSTANTIATE_TEST_SUITE_P(Core, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
