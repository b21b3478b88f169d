#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Image.h"
#include "Game/Buildings/BuildingPrice.h"
#include "Game/Characters/BaseResources.h"
#include "Game/GameEvents/GameProcessStateEnum.h"

namespace Game {

// Points at the launcher button in the build phase while the player has no launcher, is not
// dragging one and can afford one.
class RocketHintUi : public Engine::Behaviour {
    SKY_COMPONENT(RocketHintUi, Engine::Behaviour)
public:
    static constexpr const char* launcherPreviewName = "Rocket Preview";

    Engine::Ref<Engine::Image> Arrow; // an Animation on its object plays while shown
    Engine::Ref<BaseResources> resources;
    Engine::Ref<BuildingPrice> price;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("Arrow", Arrow);
        v("resources", resources);
        v("price", price);
    }

    bool IsShown() const { return Arrow && Arrow->Enabled(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool WantsArrow() const;
    void Show();
    void Hide();

    GameProcessStateEnum _state = GameProcessStateEnum::None;
    Engine::Connection _stateChanged;
};

} // namespace Game
