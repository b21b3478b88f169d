/*
 * Owns a scene with its systems and services and drives them one frame at a time. A normal frame
 * advances the clocks, reads input, runs the fixed steps that are due, then the UI, updates,
 * routines, late updates and drawing; destroys and a requested scene load come last. Background
 * and frozen frames take shorter paths. The free functions at the end find their scene through the
 * thread's current runtime, so frames, immediate loads and teardown make this runtime current
 * first.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Instantiator.h"
#include "Engine/Services/AdvertService.h"
#include <fmt/format.h>
#include <stdexcept>

namespace Engine {

namespace {
thread_local Runtime* current = nullptr;

// Makes a runtime current for a scope and restores the previous one, also on an exception.
class CurrentScope {
public:
    explicit CurrentScope(Runtime* runtime) : _previous(current) { current = runtime; }
    ~CurrentScope() { current = _previous ? _previous : current; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    Runtime* _previous;
};
} // namespace

Runtime::Runtime() : _scene(std::make_unique<Scene>(*this)), _clock(std::make_unique<FixedClock>()) {
    // The first runtime on a thread becomes current by itself; a later one needs MakeCurrent or a
    // scope.
    if (!current) current = this;
}

Runtime::~Runtime() {
    Runtime* previous = current;
    // Code that runs while the members are torn down may call Current(), and must reach this
    // runtime rather than another.
    current = this;
    // The order matters: the scene's contents go first, then the systems while the Scene object
    // still exists, and the services and globals last.
    _scene->Clear();
    _systems.clear();
    _scene.reset();
    _services.clear();
    _globals.clear();
    current = previous == this ? nullptr : previous;
}

Runtime& Runtime::Current() {
    if (!current) throw std::logic_error("no runtime on this thread");
    return *current;
}

Runtime* Runtime::TryCurrent() { return current; }
void Runtime::MakeCurrent() { current = this; }

void Runtime::LoadScene(int index) {
    if (index < 0 || index >= int(_scenes.size())) {
        log.Emit(fmt::format("<color=red>LoadScene: scene index {} is not in the scene list ({} scenes)</color>", index,
                             _scenes.size()));
        return;
    }
    // Only noted here and carried out at the end of the frame, so the calling code's scene is not
    // cleared under it. A second request in the same frame replaces the first.
    _pendingScene = index;
}

void Runtime::LoadSceneNow(int index) {
    CurrentScope scope(this);
    CarryOutSceneLoad(index);
}

void Runtime::CarryOutSceneLoad(int index) {
    if (index < 0 || index >= int(_scenes.size()))
        throw std::out_of_range(
            fmt::format("scene index {} is not in the scene list ({} scenes)", index, _scenes.size()));
    _scene->Clear();
    _frozen = false;
    ForEachSystem([&](FrameSystem& s) { s.BeforeSceneLoad(); });
    // Set before the build, so code run by the build already sees the new index.
    _activeScene = index;
    _scenes[size_t(index)].build(*_scene);
    ForEachSystem([&](FrameSystem& s) { s.AfterSceneLoad(); });
}

void Runtime::Frame() {
    // The slot is emptied before the job runs, so a job may set another one for the following
    // frame.
    if (auto job = std::exchange(_beforeNextFrame, {})) {
        CurrentScope scope(this);
        job();
        _clock->Resync(); // the job's own time belongs to no frame
    }
    Frame(_clock->NextFrameDuration());
}

Runtime::Clocks Runtime::SaveClocks() const {
    // The values are matched to the fields by position. The accumulator belongs with the clocks,
    // since it decides on which frames the next fixed steps fall.
    return {time.time,      time.unscaledTime, time.realtimeSinceStartup,
            time.fixedTime, _fixedAccumulator, time.frameCount};
}

void Runtime::RestoreClocks(const Clocks& c) {
    time.time = c.time;
    time.unscaledTime = c.unscaledTime;
    time.realtimeSinceStartup = c.realtimeSinceStartup;
    time.fixedTime = c.fixedTime;
    _fixedAccumulator = c.fixedAccumulator;
    time.frameCount = c.frameCount;
}

void Runtime::SetBackground(bool on) {
    // Repeating the current state does nothing, so listeners hear only real changes.
    if (on == _background) return;
    _background = on;
    // The hidden time belongs to no frame: the first one back is as long as any other.
    if (!on) _clock->Resync();
    log.Emit(on ? "App: paused (in the background)" : "App: resumed");
    backgroundChanged.Raise(on);
}

// One pointer path for every source: a press while an advert shows goes to the advert, and a
// press beside the game area to nothing.
void Runtime::RoutePointers() {
    auto* adverts = Service<AdvertService>();
    input.Route([&](const PointerEvent& press) {
        // Tested before the game area, so a press beside the area still reaches a showing advert.
        if (auto overlay = adverts ? adverts->Overlay() : std::nullopt; overlay && overlay->showing) {
            adverts->Tap();
            return true;
        }
        return !screen.InArea(press.position);
    });
}

void Runtime::Frame(double realDuration) {
    CurrentScope scope(this);
    // In the background the frame count and the running clocks stand still, and the systems get
    // only their Background call.
    if (_background) {
        time.unscaledDeltaTime = float(realDuration);
        ForEachSystem([&](FrameSystem& s) { s.Background(); });
        return;
    }
    if (_frozen) {
        FrozenFrame(realDuration);
        return;
    }
    _frameDuration = realDuration;
    meter.BeginFrame();
    ++time.frameCount;
    time.frameDuration = realDuration;
    time.unscaledDeltaTime = float(realDuration);
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 0.5, a frame of 0.3 s
    // gives 0.05 s. The unscaled clocks below take the full 0.3 s.
    time.deltaTime = float(std::min(realDuration, double(time.maximumDeltaTime)) * time.timeScale);
    time.time += time.deltaTime;
    time.unscaledTime += realDuration;
    time.realtimeSinceStartup += realDuration;

    ForEachSystem([&](FrameSystem& s) { s.BeforeInput(); });
    RoutePointers();
    input.Sample();
    // Start comes before a component's first fixed step as well as its first Update.
    _scene->RunStarts();

    _fixedAccumulator += time.deltaTime;
    int steps = 0;
    const float frameDelta = time.deltaTime;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next
    // frame. The small tolerance keeps rounding error from delaying a step that is due.
    while (_fixedAccumulator + 1e-9 >= time.fixedDeltaTime && steps < time.maxFixedStepsPerFrame) {
        time.inFixedStep = true;
        time.deltaTime = time.fixedDeltaTime; // what a fixed step reads as its duration
        time.fixedTime += time.fixedDeltaTime;
        _scene->RunFixedUpdates();
        meter.BeginPart();
        ForEachSystem([&](FrameSystem& s) { s.FixedStep(time.fixedDeltaTime); });
        meter.EndPart(FrameMeter::Part::Physics);
        scheduler.ResumeFixedStep();
        _fixedAccumulator -= time.fixedDeltaTime;
        ++steps;
    }
    // After hitting the step limit, at most one step of backlog is kept, so a slow frame does not
    // burden the next ones. With a limit of 5 and a step of 0.02, a backlog of 0.2 leaves 0.1
    // after the loop, cut to 0.02.
    if (steps == time.maxFixedStepsPerFrame)
        _fixedAccumulator = std::min(_fixedAccumulator, double(time.fixedDeltaTime));
    time.inFixedStep = false;
    // The loop overwrote the frame's own duration, which the updates below must read.
    time.deltaTime = frameDelta;

    ForEachSystem([&](FrameSystem& s) { s.UiPass(); });
    _scene->RunStarts(); // those that became live since
    _scene->RunUpdates();
    scheduler.ResumeFrame();
    scheduler.RunDueInvokes();
    _scene->RunLateUpdates();
    ForEachSystem([&](FrameSystem& s) { s.LateFrame(); });
    meter.BeginPart();
    ForEachSystem([&](FrameSystem& s) { s.Draw(); });
    meter.EndPart(FrameMeter::Part::Draw);

    // Flushed after drawing, and before a scene load clears the scene.
    _scene->FlushDestroys();
    if (_pendingScene >= 0) {
        // The request is cleared before the load, so a LoadScene call made while the new scene is
        // built survives until the next frame.
        int index = std::exchange(_pendingScene, -1);
        CarryOutSceneLoad(index);
    }
    meter.EndFrame(realDuration);
}

void Runtime::FrozenFrame(double realDuration) {
    _frameDuration = realDuration;
    ++time.frameCount;
    time.frameDuration = realDuration;
    time.unscaledDeltaTime = float(realDuration);
    // A frozen frame runs no starts, updates, fixed steps or routines, but input, UI and drawing
    // go on. A scene load asked for from the UI is therefore still carried out, and ends the
    // freeze.
    time.deltaTime = 0;
    ForEachSystem([&](FrameSystem& s) { s.BeforeInput(); });
    RoutePointers();
    input.Sample();
    ForEachSystem([&](FrameSystem& s) { s.UiPass(); });
    ForEachSystem([&](FrameSystem& s) { s.LateFrame(); });
    ForEachSystem([&](FrameSystem& s) { s.Draw(); });
    _scene->FlushDestroys();
    if (_pendingScene >= 0) CarryOutSceneLoad(std::exchange(_pendingScene, -1));
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    RemapTable remap;
    auto copy = Instantiator::Copy(original, remap);
    if (parent || !original.Parent()) return Runtime::Current().GetScene().Adopt(std::move(copy), parent);
    // A copy of a nested object, made a root, stays where the original is in the world.
    const Transform& from = original.GetTransform();
    // The copy holds the original's local values, which mean something else without the parent. A
    // child at local (1,0,0) under a plain parent at (10,0,0) must land at (11,0,0), so the world
    // values are written over them.
    return Runtime::Current().GetScene().Adopt(std::move(copy), nullptr, [&](SceneObject& o) {
        o.GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
        o.GetTransform().SetLocalScale(from.LossyScale());
    });
}

SceneObject* Instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation, SceneObject* parent) {
    RemapTable remap;
    auto copy = Instantiator::Copy(original, remap);
    return Runtime::Current().GetScene().Adopt(std::move(copy), parent, [&](SceneObject& o) {
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetRotation(rotation);
    });
}

Component* InstantiateComponent(const Component& original, glm::vec3 position, glm::quat rotation,
                                SceneObject* parent) {
    RemapTable remap;
    auto copy = Instantiator::Copy(original.GetSceneObject(), remap);
    // The whole object is copied, and the table then gives the counterpart of the requested
    // component. The pointer stays good after the move below, because only ownership of the tree
    // passes to the scene.
    Component* result = static_cast<Component*>(remap.at(&original));
    Runtime::Current().GetScene().Adopt(std::move(copy), parent, [&](SceneObject& o) {
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetRotation(rotation);
    });
    return result;
}

// These act on the thread's current runtime, and Current() throws when there is none.
void Destroy(SceneObject* object, float delay) { Runtime::Current().GetScene().Destroy(object, delay); }
void Destroy(Component* component) { Runtime::Current().GetScene().Destroy(component); }
SceneObject* Find(std::string_view name) { return Runtime::Current().GetScene().Find(name); }

} // namespace Engine
