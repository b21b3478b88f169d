#include "Game/Weapons/RocketBang.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Weapons/RocketBangVfx.h"
#include <cmath>

namespace Game {

SKY_REGISTER_COMPONENT(RocketBang);

// A blast that reaches nothing could never end a match.
void RocketBang::CheckFields(Engine::LoadContext& ctx) const {
    ctx.Require(bangRadius > 0, "bangRadius", "expected a radius above 0");
}

int RocketBang::Bang(bool isPlayer) {
    const std::vector<BaseBuilding*> nearby = FindNearbyBuildings(isPlayer);
    for (BaseBuilding* building : nearby) DestroyBuilding(*building);
    if (auto* vfx = GetComponent<RocketBangVfx>()) vfx->StartVfx();
    return int(nearby.size());
}

std::vector<BaseBuilding*> RocketBang::FindNearbyBuildings(bool isPlayer) const {
    const glm::vec3 rocket = GetTransform().Position();
    std::vector<BaseBuilding*> out;
    for (BaseBuilding* building : Engine::FindObjectsOfType<BaseBuilding>()) {
        // A building another rocket destroyed earlier in this frame is still found until the
        // frame ends; it must not be announced, scored and wrecked a second time.
        if (building->isPlayer == isPlayer || building->IsDestroyed()) continue;
        if (CheckDistance(building->GetTransform().Position(), rocket)) out.push_back(building);
    }
    return out;
}

bool RocketBang::CheckDistance(glm::vec3 building, glm::vec3 rocket) const {
    const float dx = building.x - rocket.x, dz = building.z - rocket.z;
    return std::sqrt(dx * dx + dz * dz) <= bangRadius;
}

void RocketBang::DestroyBuilding(BaseBuilding& building) {
    EventRepository::BuildingDestroyed().Raise(&building, building.isPlayer);
    building.Destroy();
}

} // namespace Game
