/*
 * Exercises object search, instantiation, scene loading and runtime isolation on small scenes
 * built in code. Most tests build a scene through TestRuntime::Load, keep raw pointers to a few of
 * its objects, then change something and step with Frames. Destructions and LoadScene requests
 * take effect only at the end of a frame, so many checks come in pairs, one before the step and
 * one after. Free functions such as Engine::Find and the probes' Journal act on the current
 * runtime, so a TestRuntime has to be constructed before they are used.
 */
#include "CoreTestKit.h"
#include "Engine/Core/Event.h"
#include <gtest/gtest.h>
#include <thread>

using namespace CoreTest;
using Engine::SceneObject;

namespace {

// Tags instead of pointers let a failed comparison print names, and keep the order of the search
// visible. The probes must still be alive here.
std::vector<std::string> Tags(const std::vector<Probe*>& probes) {
    std::vector<std::string> out;
    for (Probe* p : probes) out.push_back(p->tag);
    return out;
}

// The search runs for T but the results are gathered as Probe pointers, so T has to be Probe or a
// class derived from it.
template <class T>
std::vector<std::string> Found() {
    std::vector<Probe*> probes;
    for (T* p : Engine::FindObjectsOfType<T>()) probes.push_back(p);
    return Tags(probes);
}

// The tag is set while the object is still outside the scene, so Awake, which runs on Adopt,
// already logs it. The derived component is then fetched through its base type.
Probe* AddDerived(Engine::Scene& scene, const std::string& tag) {
    auto object = std::make_unique<SceneObject>(tag);
    object->AddComponent<DerivedProbe>()->tag = tag;
    return scene.Adopt(std::move(object))->GetComponent<Probe>();
}

TEST(CoreSearch, FollowsCreationsDeactivationsAndDestructions) {
    TestRuntime t;
    Probe *a = nullptr, *b = nullptr;
    t.Load([&](Engine::Scene& s) {
        a = AddProbe(s, "a");
        b = AddDerived(s, "b");
        AddProbe(s, "c");
    });
    using V = std::vector<std::string>;
    EXPECT_EQ(Found<Probe>(), (V{"a", "b", "c"})) << "a base finds derived kinds, in creation order";
    EXPECT_EQ(Found<DerivedProbe>(), (V{"b"}));
    EXPECT_EQ(Engine::FindObjectOfType<DerivedProbe>(), b);
    // Two plain probes and one derived one: the search climbs past Probe to the engine's own base
    // class.
    EXPECT_EQ(Engine::FindObjectsOfType<Engine::Behaviour>().size(), 3u);

    b->GetSceneObject().SetActive(false);
    EXPECT_EQ(Found<Probe>(), (V{"a", "c"}));
    EXPECT_EQ(Engine::FindObjectOfType<DerivedProbe>(), nullptr);
    EXPECT_EQ(Engine::Find("b"), nullptr) << "inactive objects are not found by name";

    // Disabled while its object is inactive, so that reactivating the object brings back a
    // component that is still off. It returns to its place between a and c, not to the end of the
    // list.
    b->SetEnabled(false);
    b->GetSceneObject().SetActive(true);
    EXPECT_EQ(Found<Probe>(), (V{"a", "b", "c"})) << "a disabled component on an active object is found";

    // Only requests the destruction. The pointer a stays valid up to the Frames call below and
    // must not be followed after it.
    Engine::Destroy(&a->GetSceneObject());
    EXPECT_EQ(Found<Probe>(), (V{"a", "b", "c"})) << "found until the destruction is carried out";
    EXPECT_EQ(Engine::Find("a"), &a->GetSceneObject());
    t.Frames(1);
    // Added between frames and found at once, since joining the scene needs no frame.
    AddProbe(t.scene(), "d");
    EXPECT_EQ(Found<Probe>(), (V{"b", "c", "d"}));
    EXPECT_EQ(Engine::Find("a"), nullptr);
    EXPECT_EQ(t.scene().CountObjectsOfType(Probe::StaticType()), 3u);
}

TEST(CoreSearch, DestroyedObjectIsStillFoundLaterInTheSameFrame) {
    TestRuntime t;
    std::vector<size_t> seen;
    t.Load([&](Engine::Scene& s) {
        Driver* d = AddObjectWith<Driver>(s, "Driver");
        Probe* victim = AddProbe(s, "victim");
        // victim is captured by value because the local variable ends with the build function,
        // long before this callback runs. The frame count is already 1 during the first frame, so
        // the request is made in that frame's Update.
        d->onUpdate = [victim](int64_t frame) {
            if (frame == 1) Engine::Destroy(&victim->GetSceneObject());
        };
        d->onLateUpdate = [&](int64_t) { seen.push_back(Engine::FindObjectsOfType<Probe>().size()); };
    });
    t.Frames(2);
    // LateUpdate of frame 1 still counts the victim, giving 1. It goes at the end of that frame,
    // so frame 2 gives 0.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0}));
}

// Leaves a probe under its own object as it goes.
class LeavesAChild : public Engine::Behaviour {
    SKY_COMPONENT(LeavesAChild, Engine::Behaviour)
public:
    // Adds to the tree in the middle of its removal, so the engine has to cope with a child list
    // that grows while the object is being destroyed.
    void OnDestroy() override { AddProbe(Engine::Runtime::Current().GetScene(), "late", &GetSceneObject()); }
};

TEST(CoreSearch, AChildMadeWhileItsParentIsDestroyedGoesWithIt) {
    TestRuntime t;
    t.Load([](Engine::Scene& s) { AddObjectWith<LeavesAChild>(s, "parent"); });
    Engine::Destroy(Engine::Find("parent"));
    // One frame has to remove both the parent and the child born during its OnDestroy; a child
    // left for a later pass would show up in the checks below.
    t.Frames(1);
    EXPECT_EQ(Engine::Find("late"), nullptr);
    EXPECT_TRUE(Found<Probe>().empty());
    EXPECT_EQ(t.scene().CountObjectsOfType(Probe::StaticType()), 0u);
}

TEST(CoreFind, ByNameAndByPathOfActiveObjects) {
    TestRuntime t;
    SceneObject *root = nullptr, *leaf = nullptr;
    t.Load([&](Engine::Scene& s) {
        root = s.CreateObject("Root");
        SceneObject* mid = s.CreateObject("Mid", root);
        leaf = s.CreateObject("Leaf", mid);
        // A root with the same name as the nested leaf, but inactive. Find must pass over it,
        // which leaves a single match whatever the search order.
        s.CreateObject("Leaf")->SetActive(false);
    });
    EXPECT_EQ(Engine::Find("Leaf"), leaf);
    EXPECT_EQ(Engine::Find("Root/Mid/Leaf"), leaf);
    EXPECT_EQ(Engine::Find("Mid/Leaf"), nullptr) << "a path starts at a root";
    EXPECT_EQ(Engine::Find("Root/Nothing"), nullptr);
    leaf->SetName("Renamed");
    EXPECT_EQ(Engine::Find("Renamed"), leaf);
    // The inactive root still bears this name, so the null result shows both that the old name is
    // forgotten and that the inactive object stays hidden.
    EXPECT_EQ(Engine::Find("Leaf"), nullptr);
    EXPECT_EQ(leaf->Path(), "Root/Mid/Renamed");
}

TEST(CoreInstantiate, CopiesTheTreeRemapsInnerReferencesAndCreatesBeforeReturning) {
    TestRuntime t;
    SceneObject* outside = nullptr;
    t.Load([&](Engine::Scene& s) { outside = s.CreateObject("Outside"); });

    // A template outside any scene: its components are never created.
    SceneObject tmpl("Tower");
    Probe* top = tmpl.AddComponent<Probe>();
    top->tag = "top";
    top->value = 7;
    // The scale makes the gun's world height differ from its local one: the copy stands at (5, 0,
    // 0) and the gun's (0, 1, 0) doubles to (0, 2, 0), hence (5, 2, 0) at the end.
    tmpl.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject* gunObject = tmpl.AddChild(std::make_unique<SceneObject>("Gun"));
    gunObject->GetTransform().SetLocalPosition({0, 1, 0});
    Probe* gun = gunObject->AddComponent<Probe>();
    gun->tag = "gun";
    gun->SetEnabled(false);
    // Covers a reference to an object, one to a component and some inside a list of records. Those
    // into the tree must point at the copies, those to outside must be kept.
    top->target = gunObject;
    top->partner = gun;
    top->links = {{gunObject, 1}, {outside, 2}};
    gun->target = outside;
    EXPECT_TRUE(Journal().empty());

    SceneObject* copy = Engine::Instantiate(tmpl, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    // Start is absent because it waits for a frame, and none has run.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"top.Awake", "top.OnEnable", "gun.Awake"}))
        << "created before Instantiate returns; the disabled one is not enabled";
    EXPECT_EQ(Engine::FindObjectsOfType<Probe>().size(), 2u);

    Probe* topCopy = copy->GetComponent<Probe>();
    // Asserted, not just expected, because Child(0) below needs a child to exist.
    ASSERT_EQ(copy->ChildCount(), 1u);
    SceneObject* gunCopy = copy->Child(0);
    EXPECT_EQ(copy->Name(), "Tower");
    EXPECT_EQ(gunCopy->Name(), "Gun");
    EXPECT_EQ(topCopy->value, 7);
    EXPECT_EQ(topCopy->target.Get(), gunCopy);
    EXPECT_EQ(topCopy->partner.Get(), gunCopy->GetComponent<Probe>());
    ASSERT_EQ(topCopy->links.size(), 2u);
    EXPECT_EQ(topCopy->links[0].to.Get(), gunCopy) << "references inside records are remapped too";
    EXPECT_EQ(topCopy->links[1].to.Get(), outside) << "references outside the copy stay";
    EXPECT_EQ(top->target.Get(), gunObject) << "the template is untouched";
    EXPECT_EQ(gunCopy->GetComponent<Probe>()->target.Get(), outside);
    EXPECT_FALSE(gunCopy->GetComponent<Probe>()->Enabled());
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(gunCopy->GetTransform().Position(), glm::vec3(5, 2, 0));
}

TEST(CoreInstantiate, FieldSetAfterInstantiateIsSeenByStart) {
    TestRuntime t;
    t.Load([](Engine::Scene&) {});
    SceneObject tmpl("Building");
    tmpl.AddComponent<Probe>()->tag = "b";
    // Given a component, Instantiate copies the whole object it sits on and returns the matching
    // component of the copy.
    Probe* b = Engine::Instantiate(*tmpl.GetComponent<Probe>(), glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), nullptr);
    // Awake ran inside Instantiate and saw the template's 0. A value of -1 would mean it had not
    // run.
    EXPECT_EQ(b->valueAtAwake, 0);
    b->value = 42;
    t.Frames(1);
    EXPECT_EQ(b->valueAtStart, 42);
    EXPECT_EQ(b->GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(Engine::FindObjectsOfType<Probe>().size(), 1u) << "the template is not in the scene";
}

TEST(CoreInstantiate, ANestedOriginalCopiedAsARootKeepsItsWorldPlacement) {
    TestRuntime t;
    SceneObject* nested = nullptr;
    t.Load([&](Engine::Scene& s) {
        SceneObject* parent = s.CreateObject("Parent");
        parent->GetTransform().SetPosition({10, 0, 0});
        nested = s.CreateObject("Nested", parent);
        nested->GetTransform().SetLocalPosition({1, 0, 0});
    });
    // Without a parent the copy takes the world position, 10 + 1 = 11, as its own.
    SceneObject* copy = Engine::Instantiate(*nested);
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(11, 0, 0));
    SceneObject* under = Engine::Instantiate(*nested, copy);
    EXPECT_EQ(under->GetTransform().LocalPosition(), glm::vec3(1, 0, 0)) << "under a parent the local placement stays";
}

// A listener on a process-wide event, connected at creation.
struct Hub {
    // Reached through Runtime::Global, so each runtime holds its own Hub and counts only its own
    // listeners.
    Engine::Event<int> changed;
};
class HubListener : public Engine::Behaviour {
    SKY_COMPONENT(HubListener, Engine::Behaviour)
public:
    void Awake() override {
        _connection = Engine::Runtime::Current().Global<Hub>().changed.Add([this](int v) { _last = v; });
    }
    int _last = 0;

private:
    // The callback captures this, so it must not outlive the component. There is no OnDestroy
    // here: the connection ends together with this member.
    Engine::Connection _connection;
};

// Never finishes by itself, so it leaves the scheduler only when something stops it, here the
// unloading of the scene.
Engine::Routine Forever() {
    for (;;) co_await Engine::WaitForFrame{};
}

TEST(CoreSceneLoad, ReloadDestroysEverythingAndLeavesNoListenerBehind) {
    TestRuntime t(0.02); // one fixed step per frame
    t.rt.SetSceneList({{"Match",
                        [](Engine::Scene& s) {
                            for (int i = 0; i < 3; ++i) {
                                HubListener* l = AddObjectWith<HubListener>(s, "Listener");
                                l->StartRoutine(Forever());
                                // Still pending when the scene is replaced, as the test runs only
                                // a few short frames.
                                l->Invoke("Later", 100, [] {});
                            }
                            AddProbe(s, "p");
                        }},
                       {"Empty", [](Engine::Scene&) {}}});
    t.rt.LoadSceneNow(0);
    // Belongs to the runtime, not to a scene, so the reference stays good across the loads below.
    Hub& hub = t.rt.Global<Hub>();
    ASSERT_EQ(hub.changed.ListenerCount(), 3u);
    // Gets the first Start out of the way, so that it does not appear in the journal compared
    // below.
    t.Frames(1);
    t.rt.LoadScene(0);
    EXPECT_EQ(hub.changed.ListenerCount(), 3u) << "the load waits for the end of the frame";
    Journal().clear();
    t.Frames(1);
    // Three and not six: the old listeners left as the new ones were connected.
    EXPECT_EQ(hub.changed.ListenerCount(), 3u);
    EXPECT_EQ(t.rt.scheduler.RoutineCount(), 3u);
    // The old p completes its frame and is torn down before the new p wakes. The new one has no
    // Start yet, as that comes with its first frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.OnDisable", "p.OnDestroy", "p.Awake",
                                                   "p.OnEnable"}));
    EXPECT_EQ(t.rt.ActiveSceneIndex(), 0);

    t.rt.LoadScene(1);
    t.Frames(1);
    EXPECT_EQ(hub.changed.ListenerCount(), 0u);
    EXPECT_EQ(t.rt.scheduler.RoutineCount(), 0u);
    EXPECT_EQ(t.scene().ObjectCount(), 0u);
    // A listener left behind would be called through a dangling this.
    hub.changed.Raise(1); // nobody left to call
}

TEST(CoreSceneLoad, AnUnknownIndexIsRefusedWithALogLine) {
    TestRuntime t;
    // Captured from before the load, so the single line expected below covers the whole run.
    t.rt.log.Capture(true);
    t.Load([](Engine::Scene& s) { AddProbe(s, "p"); });
    // The list holds one scene, so only index 0 exists. The refusal leaves the current scene and
    // its one object in place.
    t.rt.LoadScene(3);
    t.Frames(1);
    EXPECT_EQ(t.scene().ObjectCount(), 1u);
    ASSERT_EQ(t.rt.log.Captured().size(), 1u);
    EXPECT_NE(t.rt.log.Captured()[0].find("scene index 3"), std::string::npos);
}

TEST(CoreRuntime, TwoRuntimesOnTwoThreadsDoNotSeeEachOther) {
    struct Result {
        size_t found = 0;
        size_t listeners = 0;
        int64_t frames = 0;
        size_t logLines = 0;
    };
    auto run = [](int objects, int frames, Result* out) {
        // Constructed on the worker thread, because MakeCurrent has to apply to the thread that
        // uses the runtime.
        TestRuntime t;
        t.rt.log.Capture(true);
        t.Load([objects](Engine::Scene& s) {
            for (int i = 0; i < objects; ++i) AddObjectWith<HubListener>(s, "L");
        });
        for (int i = 0; i < frames; ++i) {
            t.rt.Frame();
            // Names no runtime, so the line must land in the log of the one current on this
            // thread.
            Engine::Log::Write("frame");
        }
        out->found = Engine::FindObjectsOfType<HubListener>().size();
        out->listeners = Engine::Runtime::Current().Global<Hub>().changed.ListenerCount();
        out->frames = Engine::Runtime::Current().time.frameCount;
        out->logLines = t.rt.log.Captured().size();
    };
    // Each thread writes only its own result, which is read after the joins. The counts differ, so
    // any mixing of the two runtimes would show.
    Result a, b;
    std::thread ta(run, 5, 200, &a);
    std::thread tb(run, 9, 300, &b);
    ta.join();
    tb.join();
    EXPECT_EQ(a.found, 5u);
    EXPECT_EQ(a.listeners, 5u);
    EXPECT_EQ(a.frames, 200);
    EXPECT_EQ(a.logLines, 200u);
    EXPECT_EQ(b.found, 9u);
    EXPECT_EQ(b.listeners, 9u);
    EXPECT_EQ(b.frames, 300);
    EXPECT_EQ(b.logLines, 300u);
}

TEST(CoreRuntime, FrameCountsAndTimesUnderAFixedClock) {
    // Half a second per frame is longer than maximumDeltaTime, so scaled time falls behind the
    // real clock: two frames give 1.0 s on the stopwatch but only twice the maximum in time.time.
    TestRuntime t(0.5);
    t.Load([](Engine::Scene&) {});
    Engine::Stopwatch watch;
    watch.Start();
    t.Frames(2);
    const Engine::Time& time = t.rt.time;
    EXPECT_EQ(time.frameCount, 2);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime, 0.5f);
    EXPECT_FLOAT_EQ(time.deltaTime, time.maximumDeltaTime) << "a long frame is cut to maximumDeltaTime";
    EXPECT_NEAR(time.time, 2 * time.maximumDeltaTime, 1e-6);
    EXPECT_DOUBLE_EQ(watch.ElapsedSeconds(), 1.0) << "the stopwatch reads the runtime's real clock";
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1000);
}

} // namespace
