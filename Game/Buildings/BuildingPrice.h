#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Text.h"
#include "Game/Characters/BaseResources.h"

namespace Game {

// The price tag of one building kind: shows the price, and an overlay while its side is short.
class BuildingPrice : public Engine::Behaviour {
    SKY_COMPONENT(BuildingPrice, Engine::Behaviour)
public:
    int price = 0;
    Engine::Ref<BaseResources> baseResources;
    Engine::Ref<Engine::SceneObject> overlay; // optional
    Engine::Ref<Engine::Text> priceText;      // optional

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("price", price);
        v("baseResources", baseResources);
        v("overlay", overlay);
        v("priceText", priceText);
    }

    int Price() const { return price; }

    void Awake() override;
    void OnDestroy() override;
    void OnGearsChanged(int newValue);

private:
    void RefreshOverlay();
    Engine::Connection _gearsChanged;
};

} // namespace Game
