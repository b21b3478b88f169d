#pragma once
// Small components and a runtime fixture shared by the engine core's tests.
#include "Engine/Core/Runtime.h"
#include <fmt/format.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CoreTest {

// What happened, in order; kept per runtime so that runtimes on other threads keep their own.
struct JournalLines {
    std::vector<std::string> lines;
};
inline std::vector<std::string>& Journal() { return Engine::Runtime::Current().Global<JournalLines>().lines; }

struct Link {
    Engine::Ref<Engine::SceneObject> to;
    int weight = 0;
    template <class V>
    void Fields(V& v) {
        v("to", to);
        v("weight", weight);
    }
};

// Writes every notification it gets to the journal as "<tag>.<notification>".
class Probe : public Engine::Behaviour {
    SKY_COMPONENT(Probe, Engine::Behaviour)
public:
    std::string tag = "probe";
    int value = 0;
    Engine::Ref<Engine::SceneObject> target;
    Engine::Ref<Probe> partner;
    std::vector<Link> links;
    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("tag", tag);
        v("value", value);
        v("target", target);
        v("partner", partner);
        v("links", links);
    }

    int valueAtAwake = -1;
    int valueAtStart = -1;

    void Awake() override {
        valueAtAwake = value;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        valueAtStart = value;
        Note("Start");
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* what) const { Journal().push_back(tag + "." + what); }
};

class DerivedProbe : public Probe {
    SKY_COMPONENT(DerivedProbe, Probe)
};

// Runs test code inside the frame, silently.
class Driver : public Engine::Behaviour {
    SKY_COMPONENT(Driver, Engine::Behaviour)
public:
    std::function<void(int64_t frame)> onFixedUpdate, onUpdate, onLateUpdate;
    void FixedUpdate() override {
        if (onFixedUpdate) onFixedUpdate(Engine::Runtime::Current().time.frameCount);
    }
    void Update() override {
        if (onUpdate) onUpdate(Engine::Runtime::Current().time.frameCount);
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate(Engine::Runtime::Current().time.frameCount);
    }
};

// Marks the start of each frame in the journal as "F<n>".
class FrameMarker : public Engine::FrameSystem {
public:
    void BeforeInput() override { Journal().push_back(fmt::format("F{}", Engine::Runtime::Current().time.frameCount)); }
};

template <class T>
T* AddObjectWith(Engine::Scene& scene, const std::string& name, Engine::SceneObject* parent = nullptr) {
    return scene.CreateObject(name, parent)->AddComponent<T>();
}

inline Probe* AddProbe(Engine::Scene& scene, const std::string& tag, Engine::SceneObject* parent = nullptr) {
    // The tag is set before the object joins the scene, so Awake already reports it.
    auto object = std::make_unique<Engine::SceneObject>(tag);
    Probe* probe = object->AddComponent<Probe>();
    probe->tag = tag;
    scene.Adopt(std::move(object), parent);
    return probe;
}

// A runtime made current, with a fixed frame duration and one scene built by `build`.
struct TestRuntime {
    explicit TestRuntime(double frameDuration = 1.0 / 30.0) {
        rt.MakeCurrent();
        rt.SetClock(std::make_unique<Engine::FixedClock>(frameDuration));
    }
    void Load(std::function<void(Engine::Scene&)> build) {
        rt.SetSceneList({{"Test", std::move(build)}});
        rt.LoadSceneNow(0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame();
    }
    Engine::Scene& scene() { return rt.GetScene(); }
    Engine::Runtime rt;
};

} // namespace CoreTest
