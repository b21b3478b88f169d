/*
 * Sizes the main camera so that the same world width fits any screen shape. Start fits it once,
 * and Update fits it again when the screen's size changes.
 */
#include "Game/Display/CameraScaler.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"

namespace Game {

SKY_REGISTER_COMPONENT(CameraScaler);

float CameraScaler::OrthographicSizeFor(float screenWidth, float screenHeight) {
    // Orthographic size is half the view's height: a halfWidth of 5 on a 1000 by 2000 screen would
    // give 10.
    return halfWidth / screenWidth * screenHeight;
}

void CameraScaler::Start() { Fit(); }

void CameraScaler::Update() {
    const Engine::Screen& screen = Engine::Runtime::Current().screen;
    if (_fittedScreen != glm::ivec2(screen.width, screen.height)) Fit();
}

void CameraScaler::Fit() {
    const Engine::Screen& screen = Engine::Runtime::Current().screen;
    _fittedScreen = {screen.width, screen.height};
    Engine::Camera* camera = Engine::Camera::Main();
    // A width of 0 would divide by zero.
    if (!camera || screen.width <= 0) return;
    camera->orthographicSize = OrthographicSizeFor(float(screen.width), float(screen.height));
}

} // namespace Game
