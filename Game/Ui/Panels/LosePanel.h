#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Button.h"
#include "Game/Ui/Panels/AdvertRequest.h"

namespace Game {

// The lose panel: an interstitial after every loss, its content after `duration`, and a restart.
class LosePanel : public Engine::Behaviour {
    SKY_COMPONENT(LosePanel, Engine::Behaviour)
public:
    float duration = 1; // seconds
    Engine::Ref<Engine::SceneObject> root;
    Engine::Ref<Engine::Button> restart;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("duration", duration);
        v("root", root);
        v("restart", restart);
    }
    void CheckFields(Engine::LoadContext& ctx) const override;

    void OnEnable() override;
    void OnDisable() override;
    void RestartLevelClicked();
    const AdvertRequest& Advert() const { return _advert; }

private:
    Engine::Routine EnableLosePanel();

    Engine::Connection _restartClick;
    AdvertRequest _advert;
};

} // namespace Game
