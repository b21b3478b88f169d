#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include "Game/Islands/PartHovers/IPartHover.h"
#include <glm/glm.hpp>
#include <memory>

namespace Game {

class IslandPart;

// Lights an island part while the pointer is held over it and the phase's policy allows it:
// the part's renderer is tinted with hoverColor, and back to its default (the colour of its
// fourth material) otherwise.
class IslandPartHover : public Engine::Behaviour {
    SKY_COMPONENT(IslandPartHover, Engine::Behaviour)
public:
    static constexpr float rayLength = 100; // as far as the construction preview looks

    glm::vec4 hoverColor{1, 1, 0.8f, 1};

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("hoverColor", hoverColor);
    }

    bool IsHover() const { return _isHover; }
    void SetPartHover(GameProcessStateEnum state);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool PointerOverPart() const;
    void Apply(bool hover);

    Engine::Ref<IslandPart> _part;
    glm::vec4 _defaultColor{1};
    std::unique_ptr<IPartHover> _policy;
    bool _isHover = false;
    Engine::Connection _stateChanged;
};

} // namespace Game
