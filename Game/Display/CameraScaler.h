#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/Canvas.h"
#include <glm/glm.hpp>

namespace Game {

// Fits the main camera's orthographic view to the screen's shape, so a screen of any height
// keeps the same world width in view.
class CameraScaler : public Engine::Behaviour {
    SKY_COMPONENT(CameraScaler, Engine::Behaviour)
public:
    // The world half-width in view: the size on a screen twice as tall as wide is 5.0625.
    static constexpr float halfWidth = 2.53125f;

    Engine::Ref<Engine::Canvas> canvas; // authored with the scene; not read

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("canvas", canvas);
    }

    static float OrthographicSizeFor(float screenWidth, float screenHeight);

    void Start() override;
    // A phone's screen keeps its shape; a desktop window can change it, and is fitted again.
    void Update() override;

private:
    void Fit();

    glm::ivec2 _fittedScreen{0};
};

} // namespace Game
