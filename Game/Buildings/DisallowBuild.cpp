/*
 * Takes the opponent's building points within the radius, border included, by marking them not
 * empty. The scan runs once per enabling.
 */
#include "Game/Buildings/DisallowBuild.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Enemy/BuildingPoint.h"
#include <glm/geometric.hpp>

namespace Game {

SKY_REGISTER_COMPONENT(DisallowBuild);

void DisallowBuild::OnEnable() {
    glm::vec3 here = GetTransform().Position();
    for (BuildingPoint* p : Engine::FindObjectsOfType<BuildingPoint>())
        if (glm::distance(p->GetTransform().Position(), here) <= radius) p->SetIsEmpty(false);
}

} // namespace Game
