#pragma once
#include "Engine/Audio/SoundClip.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/GameEvents/GameProcessStateEnum.h"

namespace Game {

class BaseBuilding;

// The sounds of the match that belong to no object of their own: button taps, the player's
// placements and refused drops, the win and the loss. Sounds of rockets and effects sit on their
// templates (Engine::SoundSource).
class SoundCues : public Engine::Behaviour {
    SKY_COMPONENT(SoundCues, Engine::Behaviour)
public:
    std::shared_ptr<Engine::SoundClip> tap;
    std::shared_ptr<Engine::SoundClip> buildingPlaced;
    std::shared_ptr<Engine::SoundClip> forbiddenDrop;
    std::shared_ptr<Engine::SoundClip> win;
    std::shared_ptr<Engine::SoundClip> lose;
    float pitchJitter = 0.04f; // keeps repeated taps and placements from sounding mechanical

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("tap", tap);
        v("buildingPlaced", buildingPlaced);
        v("forbiddenDrop", forbiddenDrop);
        v("win", win);
        v("lose", lose);
        v("pitchJitter", pitchJitter);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnBuildingBuilt(BaseBuilding* building);
    void OnGameProcessStateChanged(GameProcessStateEnum state);
    void Cue(const std::shared_ptr<Engine::SoundClip>& clip, float jitter);

    Engine::Connection _built, _state, _tap, _refused;
};

} // namespace Game
