#include "Game/Fogs/VisibleArea.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/Buildings/BuildingVisibleState.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"
#include "Game/Enemy/EnemySearcher.h"
#include <algorithm>
#include <fmt/format.h>

namespace Game {

SKY_REGISTER_COMPONENT(VisibleArea);

void VisibleArea::Awake() {
    _sphereCollider = GetComponent<Engine::SphereCollider>();
    auto* searcher = Engine::FindObjectOfType<EnemySearcher>();
    if (_sphereCollider && searcher) _sphereCollider->SetRadius(searcher->SearchRadius());
    if (Engine::SceneObject* root = Engine::Find(rootName)) GetTransform().SetParent(&root->GetTransform());
}

// A routine rather than a fixed update: settled areas pile up, and each would be visited every step.
void VisibleArea::Start() { StartRoutine(SettleAfterFirstStep()); }

Engine::Routine VisibleArea::SettleAfterFirstStep() {
    co_await Engine::WaitForFixedUpdate{}; // resumes after a step's trigger reports
    Settle();
}

void VisibleArea::Settle() {
    _settled = true;
    if (!_sphereCollider) return;
    // A building that came after the step but before this has not met the trigger.
    for (Engine::Collider* other : Engine::Physics::OverlapSphere(Center(), Radius())) MarkSeen(*other);
    _sphereCollider->SetEnabled(false);
}

glm::vec3 VisibleArea::Center() const { return GetTransform().TransformPoint(_sphereCollider->center); }

float VisibleArea::Radius() const {
    const glm::vec3 s = glm::abs(GetTransform().LossyScale());
    return _sphereCollider->radius * std::max({s.x, s.y, s.z});
}

bool VisibleArea::Covers(const Engine::Collider& building) const {
    if (!_settled || !_sphereCollider) return false;
    auto touching = Engine::Physics::OverlapSphere(Center(), Radius());
    return std::find(touching.begin(), touching.end(), &building) != touching.end();
}

void VisibleArea::SeeNewBuilding(Engine::Collider& building) {
    Engine::SceneObject* root = Engine::Find(rootName);
    if (!root) return;
    const Engine::Transform& areas = root->GetTransform();
    for (size_t i = 0; i < areas.ChildCount(); ++i) {
        auto* area = areas.GetChild(i)->GetSceneObject().GetComponent<VisibleArea>();
        if (area && area->IsLive() && area->Covers(building)) {
            MarkSeen(building);
            return;
        }
    }
}

void VisibleArea::OnTriggerEnter(Engine::Component& other) { MarkSeen(other); }

void VisibleArea::MarkSeen(Engine::Component& other) {
    auto* seen = other.GetSceneObject().GetComponent<BuildingVisibleState>();
    if (!seen || seen->isVisible) return;
    // An opponent's building drops this flag only when it first becomes active, which can come
    // after its first physics step: a new building in an old landing area is not "seen".
    auto* building = seen->GetComponentInParent<BaseBuilding>();
    if (building && !building->isPlayer) return;
    seen->isVisible = true;
    glm::vec3 at = other.GetTransform().Position();
    Engine::Log::Format("Fog: the opponent has seen your {} at ({:.2f}, {:.2f})", other.GetSceneObject().Name(), at.x,
                        at.z);
}

void VisibleArea::NoteCleared(EnemyBuildingVisibleState* revealed) {
    ++_cloudsToTell;
    if (!revealed) return;
    auto same = [revealed](const auto& r) { return r.Get() == revealed; };
    if (std::none_of(_revealed.begin(), _revealed.end(), same)) _revealed.emplace_back(revealed);
}

// All clouds of a landing are cleared in one physics step: one line tells them.
void VisibleArea::LateUpdate() {
    if (_cloudsToTell == 0) return;
    std::string names;
    for (auto& r : _revealed) {
        if (!r) continue;
        glm::vec3 at = r->GetTransform().Position();
        names +=
            fmt::format("{}{} at ({:.2f}, {:.2f})", names.empty() ? "" : ", ", r->GetSceneObject().Name(), at.x, at.z);
    }
    glm::vec3 p = GetTransform().Position();
    Engine::Log::Format("Fog: the landing at ({:.2f}, {:.2f}) cleared {} cloud{} and revealed {}", p.x, p.z,
                        _cloudsToTell, _cloudsToTell == 1 ? "" : "s", names.empty() ? "nothing" : names);
    _cloudsToTell = 0;
    _revealed.clear();
}

} // namespace Game
