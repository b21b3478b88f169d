#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/Text.h"
#include <string>

namespace Game {

// Shows a smoothed frames-per-second figure on the label of its own object.
class FpsUi : public Engine::Behaviour {
    SKY_COMPONENT(FpsUi, Engine::Behaviour)
public:
    static constexpr float newestFrameWeight = 0.1f;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    // "FPS: 60 " for a smoothed frame duration of 1/60 s (more than 0).
    static std::string Figure(float deltaTime);

    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Text> _fpsText;
    float _deltaTime = 0;
};

} // namespace Game
