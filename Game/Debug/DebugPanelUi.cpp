#include "Game/Debug/DebugPanelUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Device/Device.h"

namespace Game {

SKY_REGISTER_COMPONENT(DebugPanelUi);

void DebugPanelUi::Awake() {
    if (Engine::Device::Current().IsDebugBuild()) return;
    // Hidden at once, so it is not drawn in the frame before the destruction is carried out.
    GetSceneObject().SetActive(false);
    Engine::Destroy(&GetSceneObject());
}

} // namespace Game
