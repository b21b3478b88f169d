/*
 * On waking, compares its place with the other patches and destroys its whole object if one is too
 * close.
 */
#include "Game/Buildings/FireEarthBuildRange.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include <glm/geometric.hpp>

namespace Game {

SKY_REGISTER_COMPONENT(FireEarthBuildRange);

void FireEarthBuildRange::Awake() {
    glm::vec3 here = GetTransform().Position();
    for (FireEarthBuildRange* other : Engine::FindObjectsOfType<FireEarthBuildRange>()) {
        // Skips itself, as its own distance of 0 would pass for a neighbour.
        if (other == this || glm::distance(other->GetTransform().Position(), here) > disallowRadius) continue;
        Engine::Destroy(&GetSceneObject());
        return;
    }
}

} // namespace Game
