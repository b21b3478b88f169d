#include "App/InputScriptFeeder.h"
#include "App/RecordedClock.h"

namespace App {

InputScriptFeeder::InputScriptFeeder(Engine::InputScript script, Engine::Runtime& runtime)
    : _script(std::move(script)), _runtime(runtime) {}

InputScriptFeeder& InputScriptFeeder::AddTo(Engine::Runtime& runtime, const std::string& path) {
    return runtime.AddSystem(std::make_unique<InputScriptFeeder>(Engine::InputScript::Load(path), runtime));
}

std::unique_ptr<Engine::Clock> InputScriptFeeder::ReplayClock(std::unique_ptr<Engine::Clock> pace) const {
    if (!_script.HasDurations()) return pace;
    return std::make_unique<RecordedClock>(_script, _runtime.time, std::move(pace));
}

void InputScriptFeeder::BeforeInput() {
    if (_runtime.Replaying()) return; // a continued match plays its own recording first
    if (double away = _script.Feed(_runtime.input, _runtime.time, &_runtime.screen); away > 0) {
        _backgroundLeft += away;
        _runtime.SetBackground(true);
    }
}

// Real time runs on while away; the game's frames resume once the script's absence is over.
void InputScriptFeeder::Background() {
    if (_backgroundLeft <= 0) return; // sent away by something else: not ours to end
    _backgroundLeft -= _runtime.time.unscaledDeltaTime;
    if (_backgroundLeft <= 1e-6) {
        _backgroundLeft = 0;
        _runtime.SetBackground(false);
    }
}

} // namespace App
