#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/FrameMeter.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

// A subsystem stepped by the frame loop (physics, user interface, drawing, ...).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void BeforeInput() {}
    // Instead of the whole frame while the game is in the background (see Runtime::SetBackground).
    virtual void Background() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void UiPass() {}
    virtual void LateFrame() {}
    virtual void Draw() {}
    virtual void AfterSceneLoad() {}
    // Before a scene is built, the old one already cleared.
    virtual void BeforeSceneLoad() {}
};

// How to build one scene of the scene list.
struct SceneSource {
    std::string name;
    std::function<void(Scene&)> build;
};

// Everything one game process owns: the scene, the clock, input, the log, routines, frame systems,
// process-wide state and services. Reached through the current thread, so several can run side by
// side on different threads.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();
    void MakeCurrent();

    Time time;
    Input input;
    Screen screen;
    Log log;
    Scheduler scheduler{time};
    FrameMeter meter; // off unless switched on (--stats, the debug panel)

    Scene& GetScene() { return *_scene; }

    // Scene list; index 0 is the match scene.
    void SetSceneList(std::vector<SceneSource> scenes) { _scenes = std::move(scenes); }
    const std::vector<SceneSource>& SceneList() const { return _scenes; }
    void LoadScene(int index);    // carried out at the end of the frame
    void LoadSceneNow(int index); // at start-up, outside a frame
    int ActiveSceneIndex() const { return _activeScene; }

    void SetClock(std::unique_ptr<Clock> clock) { _clock = std::move(clock); }
    // One frame, as long as the clock says.
    void Frame();
    void Frame(double realDuration);

    // The app in the background (window unfocused or minimised, page hidden): no frame of the game
    // runs, so its clocks, rules, routines, physics and drawing stand still and go on, on return,
    // exactly where they stopped; each frame only calls the systems' Background.
    void SetBackground(bool on);
    bool InBackground() const { return _background; }
    Event<bool> backgroundChanged;
    // Frozen (the pause panel): frames take input, run the user-interface pass and draw, but game
    // and real time stand still and no rule, routine or fixed step runs. A scene load unfreezes.
    void SetFrozen(bool on) { _frozen = on; }
    bool Frozen() const { return _frozen; }

    // A continued match is played again, fast, from its recorded input: while replaying, frames
    // come from the recording, so the systems that make input or speak to the player hold back.
    void SetReplaying(bool on) { _replaying = on; }
    bool Replaying() const { return _replaying; }
    // No one sees or hears this run (headless matches, the balance report): what is only drawn or
    // heard (particles, the clouds' breathing, falling rubble) may leave its work undone. A window
    // never sets it, and nothing a rule, the log or the bot reads may depend on it.
    void SetUnwatched(bool on) { _unwatched = on; }
    bool Unwatched() const { return _unwatched; }
    // Runs `job` once, outside any frame, just before the next one begins.
    void RunBeforeNextFrame(std::function<void()> job) { _beforeNextFrame = std::move(job); }
    // The real duration the current frame was given, exactly.
    double FrameDuration() const { return _frameDuration; }
    // Every clock of the runtime, to put them back where they were at a match's start.
    struct Clocks {
        double time = 0, unscaledTime = 0, realtimeSinceStartup = 0, fixedTime = 0, fixedAccumulator = 0;
        int64_t frameCount = 0;
    };
    Clocks SaveClocks() const;
    void RestoreClocks(const Clocks& clocks);

    // Systems are stepped in the order added; the runtime owns them.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        _systems.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Process-wide state that outlives scene loads, created on first use.
    template <class T>
    T& Global() {
        auto& slot = _globals[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    // Services behind interfaces (adverts, analytics, ...).
    template <class T>
    void SetService(std::shared_ptr<T> service) {
        _services[std::type_index(typeid(T))] = std::move(service);
    }
    template <class T>
    T* Service() const {
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    std::shared_ptr<T> SharedService() const {
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

private:
    void CarryOutSceneLoad(int index);
    void FrozenFrame(double realDuration);
    void RoutePointers();
    // By index: a system may be added (on first use) while the others are being stepped.
    template <class F>
    void ForEachSystem(F&& f) {
        for (size_t i = 0; i < _systems.size(); ++i) f(*_systems[i]);
    }

    std::unique_ptr<Scene> _scene;
    std::unique_ptr<Clock> _clock;
    std::vector<std::unique_ptr<FrameSystem>> _systems;
    std::vector<SceneSource> _scenes;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _globals;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
    int _activeScene = -1;
    int _pendingScene = -1;
    double _fixedAccumulator = 0;
    bool _background = false;
    bool _frozen = false;
    bool _replaying = false;
    bool _unwatched = false;
    double _frameDuration = 0;
    std::function<void()> _beforeNextFrame;
};

// Scene helpers in the words the rules use; they act on the current runtime's scene.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                         SceneObject* parent = nullptr);
// Copies the component's object and returns the copy of the component.
Component* InstantiateComponent(const Component& original, glm::vec3 position, glm::quat rotation, SceneObject* parent);
template <class T>
T* Instantiate(const T& original, glm::vec3 position, glm::quat rotation,
               SceneObject* parent = nullptr) requires std::is_base_of_v<Component, T> {
    return static_cast<T*>(InstantiateComponent(original, position, rotation, parent));
}
void Destroy(SceneObject* object, float delay = 0);
void Destroy(Component* component);
SceneObject* Find(std::string_view name);
template <class T>
T* FindObjectOfType() {
    return Runtime::Current().GetScene().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return Runtime::Current().GetScene().FindObjectsOfType<T>();
}

} // namespace Engine
