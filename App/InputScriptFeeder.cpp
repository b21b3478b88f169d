#include "App/InputScriptFeeder.h"

namespace App {

InputScriptFeeder::InputScriptFeeder(Engine::InputScript script, Engine::Runtime& runtime)
    : _script(std::move(script)), _runtime(runtime) {}

InputScriptFeeder& InputScriptFeeder::AddTo(Engine::Runtime& runtime, const std::string& path) {
    return runtime.AddSystem(std::make_unique<InputScriptFeeder>(Engine::InputScript::Load(path), runtime));
}

void InputScriptFeeder::BeforeInput() { _script.Feed(_runtime.input, _runtime.time, &_runtime.screen); }

} // namespace App
