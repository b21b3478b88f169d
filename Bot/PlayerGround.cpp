#include "Bot/PlayerGround.h"
#include "Bot/BotView.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Game/Islands/IslandPart.h"
#include <algorithm>

namespace Bot {

namespace {
// Bullet's ray and box tests round differently from ours: a ray this close to a box still asks.
constexpr float boxSlack = 1e-3f;
} // namespace

PlayerGround::PlayerGround(const BotView& view) : _view(view) {
    // A hit counts as the player's ground when its object holds a player island part: its own
    // colliders, or those of a body it carries.
    for (auto* part : Engine::FindObjectsOfType<Game::IslandPart>()) {
        if (!part->IsPlayer()) continue;
        for (auto* collider : part->GetSceneObject().GetComponentsInChildren<Engine::Collider>(true))
            if (auto box = Engine::Physics::ColliderBounds(*collider)) _boxes.push_back(box->Grown(boxSlack));
    }
}

std::optional<glm::vec3> PlayerGround::At(glm::vec2 screen) const {
    Engine::Camera* camera = _view.Camera();
    if (!camera) return std::nullopt;
    const Engine::Ray ray = camera->ScreenPointToRay(screen);
    if (std::none_of(_boxes.begin(), _boxes.end(),
                     [&](const Engine::Bounds& b) { return b.Meets(ray, BotView::groundRayLength); }))
        return std::nullopt;
    return _view.PlayerGroundAlong(ray);
}

} // namespace Bot
