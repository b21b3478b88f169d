#include "Game/Fogs/ScaleCloudy.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Random/Random.h"

namespace Game {

SKY_REGISTER_COMPONENT(ScaleCloudy);

float ScaleCloudy::Randomach() {
    // Breathing is looks only: it must not move the rules' numbers.
    SpeedRand = Engine::Random::CosmeticRange(minTurn, maxTurn);
    return SpeedRand;
}

// Only the puffs' meshes breathe, nothing that collides: unwatched, the fog holds still.
void ScaleCloudy::FixedUpdate() {
    if (Engine::Runtime::Current().Unwatched()) return;
    const float dt = Engine::Runtime::Current().time.deltaTime;
    Engine::Transform& t = GetTransform();
    if (Y) {
        if (SizeMax < SpeedRand && SizeMin > 0) {
            t.SetLocalScale(t.LocalScale() + glm::vec3(dt * ScaleCoef));
            SizeMax += dt;
            SizeMin -= dt;
        } else {
            Randomach();
            Y = false;
        }
    } else {
        if (SizeMax > 0 && SizeMin < SpeedRand) {
            t.SetLocalScale(t.LocalScale() - glm::vec3(dt * ScaleCoef));
            SizeMax -= dt;
            SizeMin += dt;
        } else {
            Randomach();
            Y = true;
        }
    }
}

} // namespace Game
