/*
 * Declares a label component that mirrors the inventory's headquarters count through an event
 * connection, opened in Awake and closed in OnDestroy.
 */
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Text.h"
#include "Game/Inventory/PlayerBuildingInventory.h"

namespace Game {

// Shows the headquarters still owed in the opening placement.
class InitBaseCounterUi : public Engine::Behaviour {
    SKY_COMPONENT(InitBaseCounterUi, Engine::Behaviour)
public:
    // Without an inventory Awake connects nothing and the authored text stays.
    Engine::Ref<PlayerBuildingInventory> inventory;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("inventory", inventory);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Text> _text;
    Engine::Connection _countChanged;
};

} // namespace Game
