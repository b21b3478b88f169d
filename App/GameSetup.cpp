#include "App/GameSetup.h"
#include "Engine/Core/Runtime.h"

namespace App {

void SetUpGame(Engine::Runtime& runtime, const AppOptions&) {
    runtime.SetSceneList({{"Match", [](Engine::Scene& scene) {
                               scene.CreateObject("Main Camera");
                               scene.CreateObject("Buildings");
                           }}});
}

} // namespace App
