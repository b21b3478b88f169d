#include "Game/Fogs/FogInit.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MathUtil.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "Game/Islands/IslandPart.h"

namespace Game {

SKY_REGISTER_COMPONENT(FogInit);

// A step of 0 or less would lay clouds for ever.
void FogInit::CheckFields(Engine::LoadContext& ctx) const {
    ctx.Require(stepX > 0, "stepX", "must be greater than 0");
    ctx.Require(stepY > 0, "stepY", "must be greater than 0");
}

void FogInit::Start() {
    _root = Engine::Find(rootName);
    InitFogClouds();
}

bool FogInit::Lay(float x, float z, bool offset) {
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast({x, rayHeight, z}, {0, -1, 0}, hit, rayLength, IslandPart::layerMask)) return false;
    Engine::SceneObject* cloud = Engine::Instantiate(*fogCloudPrefab, {hit.point.x, cloudHeight, hit.point.z},
                                                     Engine::MathUtil::FromEuler({-90, 0, 0}), _root.Get());
    if (offset) cloud->SetName(cloud->Name() + offsetSuffix);
    return true;
}

namespace {
// from, from + step, ... while <= to, each by one single-precision addition. A step too small to
// move the value ends the run instead of repeating it for ever.
template <class F>
void Walk(float from, float to, float step, F&& each) {
    for (float v = from; v <= to;) {
        each(v);
        const float next = v + step;
        if (next == v) return;
        v = next;
    }
}
} // namespace

// The coordinates grow by repeated single-precision addition and the bounds are inclusive, so
// the grid lands exactly where the same sums land.
void FogInit::InitFogClouds() {
    if (!fogCloudPrefab) return;
    if (!(stepX > 0 && stepY > 0)) {
        Engine::Log::Error("<color=red>FogInit: stepX and stepY must be above 0 (they are {} and {}); no fog</color>",
                           stepX, stepY);
        return;
    }
    int main = 0, offsets = 0;
    float z = startZ;
    do {
        Walk(startX, endX, stepX, [&](float x) { main += Lay(x, z, false); });
        Walk(startX - stepX / 2, endX + stepX, stepX, [&](float x) { offsets += Lay(x, z - stepY / 2, true); });
        const float next = z - stepY;
        if (next == z) break;
        z = next;
    } while (z >= endZ);
    Engine::Log::Format("Fog: {} clouds over the opponent's island ({} in rows, {} between them)", main + offsets, main,
                        offsets);
}

} // namespace Game
