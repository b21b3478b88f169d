#include "Bot/RandomBrain.h"

namespace Bot {

namespace {
constexpr const char* kinds[] = {"Launcher Button", "Factory Button", "Abm Button"};
constexpr float buyChance = 0.7f;
constexpr float seenChance = 0.5f;
} // namespace

// At something it has uncovered half the time, else at a random cloud (or anywhere over the
// island once none is left): aimless enough to be random, aimed enough that every match ends,
// since each shot into the clouds uncovers more.
Gesture RandomBrain::Battle(const BotView& view) {
    if (view.PlayerLaunchers(true).empty()) return Gesture::Wait(10);
    glm::vec3 target(Rng().Range(-aimHalfWidth, aimHalfWidth), 0, Rng().Range(aimNearZ, aimFarZ));
    if (auto box = view.EnemyIslandBox())
        target = box->first +
                 glm::vec3(Rng().Range(-box->second.x, box->second.x), 0, Rng().Range(-box->second.y, box->second.y));
    if (auto clouds = view.Clouds(); !clouds.empty()) target = clouds[size_t(Rng().Range(0, int(clouds.size())))];
    auto seen = view.RevealedEnemyBuildings();
    if (!seen.empty() && Rng().Value() < seenChance) target = seen[size_t(Rng().Range(0, int(seen.size())))].position;
    if (auto fire = FireAt(view, target)) return *fire;
    return Gesture::Wait(10);
}

Gesture RandomBrain::Build(const BotView& view) {
    if (Rng().Value() < buyChance) {
        // Launchers half the time, and always while there is none: without one a match cannot end.
        const char* kind =
            view.PlayerLaunchers(false).empty() || Rng().Value() < 0.5f ? kinds[0] : kinds[Rng().Range(1, 3)];
        int price = view.Price("Building Panel", kind);
        if (price >= 0 && view.Gears() >= price)
            if (auto spot = FreeSpot(view, buildingSpacing))
                if (auto drag = PlaceAt(view, "Building Panel", kind, *spot)) return *drag;
    }
    return TapOrWait(view, "Building Panel", "Battle Button");
}

} // namespace Bot
