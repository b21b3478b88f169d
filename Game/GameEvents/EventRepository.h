#pragma once
#include "Engine/Core/Event.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include <memory>

namespace Engine {
class Transform;
class Picture;
} // namespace Engine

namespace Game {

class BaseBuilding;
class RocketFlight;

// The event classes only fix argument lists.
using BuildingBuiltEvent = Engine::Event<BaseBuilding*>;
using StartInventoryEmptyEvent = Engine::Event<>;
using GameProcessStateChangedEvent = Engine::Event<GameProcessStateEnum>;
using OnWeaponReloadedEvent = Engine::Event<bool>;
using BuildingDestroyedEvent = Engine::Event<BaseBuilding*, bool>;
using RocketStarted = Engine::Event<RocketFlight*, Engine::Transform*, bool>;
using RocketFinished = Engine::Event<RocketFlight*>;
using FlagChangedEvent = Engine::Event<std::shared_ptr<Engine::Picture>>;

// The game-wide event hub. One per runtime, created on first use and kept across scene loads,
// so listeners are its only per-match state; two runtimes never share it.
class EventRepository {
public:
    static BuildingBuiltEvent& BuildingBuilt() { return Hub()._buildingBuilt; }
    static StartInventoryEmptyEvent& StartInventoryEmpty() { return Hub()._startInventoryEmpty; }
    static GameProcessStateChangedEvent& GameProcessStateChanged() { return Hub()._gameProcessStateChanged; }
    static OnWeaponReloadedEvent& OnWeaponReloaded() { return Hub()._onWeaponReloaded; }
    static BuildingDestroyedEvent& BuildingDestroyed() { return Hub()._buildingDestroyed; }
    static Game::RocketStarted& RocketStarted() { return Hub()._rocketStarted; }
    static Game::RocketFinished& RocketFinished() { return Hub()._rocketFinished; }
    static FlagChangedEvent& FlagChanged() { return Hub()._flagChanged; }

    static EventRepository& Hub();

private:
    BuildingBuiltEvent _buildingBuilt;
    StartInventoryEmptyEvent _startInventoryEmpty;
    GameProcessStateChangedEvent _gameProcessStateChanged;
    OnWeaponReloadedEvent _onWeaponReloaded;
    BuildingDestroyedEvent _buildingDestroyed;
    Game::RocketStarted _rocketStarted;
    Game::RocketFinished _rocketFinished;
    FlagChangedEvent _flagChanged;
};

} // namespace Game
