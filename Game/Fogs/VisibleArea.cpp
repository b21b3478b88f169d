#include "Game/Fogs/VisibleArea.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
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

void VisibleArea::OnTriggerEnter(Engine::Component& other) {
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
