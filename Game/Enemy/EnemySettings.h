#pragma once
#include "Engine/Core/Component.h"
#include "Game/Buildings/BuildingPrice.h"
#include "Game/Enemy/EnemyBuildSettings.h"

namespace Game {

// What the opponent buys next: a launcher first when it has none, otherwise a weighted draw over
// what it can afford.
class EnemySettings : public Engine::Behaviour {
    SKY_COMPONENT(EnemySettings, Engine::Behaviour)
public:
    struct Purchase {
        const Engine::SceneObject* prefab = nullptr; // null: nothing to buy
        int price = 0;
    };

    EnemyBuildSettings buildSettings;
    Engine::Ref<Engine::SceneObject> factoryPrefab, rocketPrefab, abmPrefab;
    Engine::Ref<BuildingPrice> factoryPrice, rocketPrice, abmPrice;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("buildSettings", buildSettings);
        v("factoryPrefab", factoryPrefab);
        v("rocketPrefab", rocketPrefab);
        v("abmPrefab", abmPrefab);
        v("factoryPrice", factoryPrice);
        v("rocketPrice", rocketPrice);
        v("abmPrice", abmPrice);
    }

    Purchase GetBuilding();

    void Awake() override;

private:
    Engine::Ref<BaseResources> _baseResources;
};

} // namespace Game
