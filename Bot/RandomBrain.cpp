#include "Bot/RandomBrain.h"

namespace Bot {

namespace {
constexpr const char* kinds[] = {"Launcher Button", "Factory Button", "Abm Button"};
constexpr float buyChance = 0.7f;
} // namespace

Gesture RandomBrain::Battle(const BotView& view) {
    if (view.PlayerLaunchers(true).empty()) return Gesture::Wait(10);
    glm::vec3 target(Rng().Range(-aimHalfWidth, aimHalfWidth), 0, Rng().Range(aimNearZ, aimFarZ));
    if (auto fire = FireAt(view, target)) return *fire;
    return Gesture::Wait(10);
}

Gesture RandomBrain::Build(const BotView& view) {
    if (Rng().Value() < buyChance) {
        const char* kind = kinds[Rng().Range(0, 3)];
        int price = view.Price("Building Panel", kind);
        if (price >= 0 && view.Gears() >= price)
            if (auto spot = FreeSpot(view, buildingSpacing))
                if (auto drag = PlaceAt(view, "Building Panel", kind, *spot)) return *drag;
    }
    return TapOrWait(view, "Building Panel", "Battle Button");
}

} // namespace Bot
