/*
 * Shoots at the sea corner farthest from the opponent while the view lists launchers, and
 * otherwise waits.
 */
#include "Bot/PassiveBrain.h"

namespace Bot {

// The corner of the aim point's reach farthest from the opponent's island.
glm::vec3 PassiveBrain::SeaCorner(const BotView& view) {
    glm::vec3 centre(0);
    if (auto box = view.EnemyIslandBox()) centre = box->first;
    glm::vec3 best(aimHalfWidth, 0, aimFarZ);
    float far = -1;
    // The comparison is strict, so among equally far corners the first tried wins: with no island
    // box the centre is the origin and x is -aimHalfWidth.
    for (float x : {-aimHalfWidth, aimHalfWidth})
        for (float z : {aimNearZ, aimFarZ})
            if (float d = glm::distance(glm::vec3(x, 0, z), centre); d > far) {
                far = d;
                best = {x, 0, z};
            }
    return best;
}

Gesture PassiveBrain::Battle(const BotView& view) {
    if (!view.PlayerLaunchers(true).empty())
        if (auto fire = FireAt(view, SeaCorner(view))) return *fire;
    return Gesture::Wait(10);
}

Gesture PassiveBrain::Build(const BotView& view) { return TapOrWait(view, "Building Panel", "Battle Button"); }

} // namespace Bot
