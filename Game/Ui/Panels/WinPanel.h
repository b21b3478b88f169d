#pragma once
#include "Engine/Core/Component.h"
#include "Game/Ui/Panels/AdvertRequest.h"

namespace Game {

// The win panel: shows its content after `duration` and an interstitial after every second win.
class WinPanel : public Engine::Behaviour {
    SKY_COMPONENT(WinPanel, Engine::Behaviour)
public:
    static constexpr const char* nextCallCountKey = "NextCallCount";
    static constexpr int winsPerAdvert = 2;

    float duration = 1; // seconds
    Engine::Ref<Engine::SceneObject> root;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("duration", duration);
        v("root", root);
    }
    void CheckFields(Engine::LoadContext& ctx) const override;

    void OnEnable() override;
    const AdvertRequest& Advert() const { return _advert; }

private:
    Engine::Routine EnableWinPanel();
    void CountWin();

    AdvertRequest _advert;
};

} // namespace Game
