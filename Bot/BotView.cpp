/*
 * Answers questions about the match by searching the live scene on each call: panels, buttons and
 * counters by their path under Canvas, buildings, clouds and islands by component type. The main
 * camera converts between screen points and world positions. When the object asked for is absent,
 * the answer is a neutral value such as nullopt, -1, an empty list or a default, so callers must
 * tell that apart from a real reading. Nothing is cached, so repeating a question repeats the
 * search.
 */
#include "Bot/BotView.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Services/AdvertService.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Text.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Buildings/AbmBuilding.h"
#include "Game/Buildings/BuildingPrice.h"
#include "Game/Buildings/DisallowBuild.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"
#include "Game/Buildings/FactoryBuilding.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Fogs/FogCollision.h"
#include "Game/Games/GameProcess.h"
#include "Game/Inputs/WeaponTargetInput.h"
#include "Game/Islands/IslandPart.h"
#include "Game/Islands/IslandShore.h"
#include "Game/Weapons/PlayerShooter.h"
#include <charconv>
#include <limits>

namespace Bot {

namespace {
// Reads the first run of digits and ignores the text around it: "x12" gives 12, "1,250" gives 1
// and "-5" gives 5. Text without digits, or a number too big for int, leaves the starting -1,
// since from_chars writes the value only on success.
int ParseCount(const std::string& text) {
    int value = -1;
    const char* begin = text.data();
    while (begin < text.data() + text.size() && (*begin < '0' || *begin > '9')) ++begin;
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}
} // namespace

namespace {
template <class T>
std::vector<glm::vec3> PlayerOwn() {
    // Positions are copied out, so the list stays usable after a building is gone but does not
    // follow one that moves.
    std::vector<glm::vec3> out;
    for (auto* b : Engine::FindObjectsOfType<T>())
        if (b->isPlayer) out.push_back(b->GetTransform().Position());
    return out;
}
} // namespace

Game::GameProcessStateEnum BotView::Phase() const {
    auto* process = Engine::FindObjectOfType<Game::GameProcess>();
    // None stands in while the scene has no process, so callers can compare phases without a null
    // check.
    return process ? process->GameProcessState().CurrentGameProcessState() : Game::GameProcessStateEnum::None;
}

bool BotView::AdvertShowing() const {
    auto* adverts = Engine::Runtime::Current().Service<Engine::AdvertService>();
    auto overlay = adverts ? adverts->Overlay() : std::nullopt;
    return overlay && overlay->showing;
}

glm::vec2 BotView::ScreenSize() const {
    const Engine::Screen& s = Engine::Runtime::Current().screen;
    return {float(s.width), float(s.height)};
}

Engine::SceneObject* BotView::Panel(const std::string& panel) const { return Engine::Find("Canvas/" + panel); }

bool BotView::PanelShown(const std::string& panel) const { return Panel(panel) != nullptr; }

std::optional<glm::vec2> BotView::ButtonCentre(const std::string& panel, const std::string& button) const {
    Engine::SceneObject* o = Engine::Find("Canvas/" + panel + "/" + button);
    if (!o) return std::nullopt;
    auto* b = o->GetComponent<Engine::Button>();
    auto* rect = o->GetComponent<Engine::UiRect>();
    // The rectangle is needed as well as the button, since the tap point is its centre. A button
    // that is not live or not interactable gives the same answer as a missing one.
    if (!b || !b->IsLive() || !b->interactable || !rect) return std::nullopt;
    glm::vec2 centre = rect->ScreenRect().Center();
    glm::vec2 size = ScreenSize();
    // A button slid below the screen's edge cannot be touched.
    if (centre.x < 0 || centre.y < 0 || centre.x > size.x || centre.y > size.y) return std::nullopt;
    return centre;
}

int BotView::OwedCount(const std::string& panel, const std::string& button) const {
    Engine::SceneObject* o = Engine::Find("Canvas/" + panel + "/" + button + "/Counter");
    auto* text = o ? o->GetComponent<Engine::Text>() : nullptr;
    // A badge whose text holds no digits also reads as -1, the same as no badge.
    return text ? ParseCount(text->GetText()) : -1;
}

int BotView::Price(const std::string& panel, const std::string& button) const {
    Engine::SceneObject* o = Engine::Find("Canvas/" + panel + "/" + button + "/Price");
    auto* text = o ? o->GetComponent<Engine::Text>() : nullptr;
    return text ? ParseCount(text->GetText()) : -1;
}

int BotView::Gears() const {
    if (Engine::SceneObject* o = Engine::Find("Canvas/Resources Panel/Gears/Count"))
        if (auto* text = o->GetComponent<Engine::Text>()) return ParseCount(text->GetText());
    return -1;
}

Engine::Camera* BotView::Camera() const { return Engine::Camera::Main(); }

glm::vec2 BotView::ToScreen(glm::vec3 world) const {
    Engine::Camera* camera = Camera();
    return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(0);
}

glm::vec3 BotView::ToWorldOnNearPlane(glm::vec2 screen) const {
    Engine::Camera* camera = Camera();
    return camera ? camera->ScreenToWorldPoint({screen, 0}) : glm::vec3(0);
}

std::optional<glm::vec3> BotView::PlayerGroundAt(glm::vec2 screen) const {
    Engine::Camera* camera = Camera();
    if (!camera) return std::nullopt;
    return PlayerGroundAlong(camera->ScreenPointToRay(screen));
}

std::optional<glm::vec3> BotView::PlayerGroundAlong(const Engine::Ray& ray) const {
    Engine::RaycastHit hit;
    // Only the island layer is tested, so colliders on other layers do not block the ray. A hit on
    // the opponent's part gives nullopt; the ray is not continued past it.
    if (!Engine::Physics::Raycast(ray, hit, groundRayLength, Game::IslandPart::layerMask)) return std::nullopt;
    auto* part = hit.object ? hit.object->GetComponent<Game::IslandPart>() : nullptr;
    if (!part || !part->IsPlayer()) return std::nullopt;
    // Height is dropped, so spots compare on the flat plane y = 0 whatever the relief of the
    // island.
    return glm::vec3(hit.point.x, 0, hit.point.z);
}

std::vector<glm::vec3> BotView::PlayerBuildings() const { return PlayerOwn<Game::BaseBuilding>(); }
std::vector<glm::vec3> BotView::PlayerHeadquarters() const { return PlayerOwn<Game::HeadquartersBuilding>(); }

// With readyOnly false, launchers that cannot fire yet are listed too.
std::vector<glm::vec3> BotView::PlayerLaunchers(bool readyOnly) const {
    std::vector<glm::vec3> out;
    for (auto* r : Engine::FindObjectsOfType<Game::RocketBuilding>())
        if (r->isPlayer && (!readyOnly || r->IsShootReady())) out.push_back(r->GetTransform().Position());
    return out;
}

std::vector<glm::vec3> BotView::PlayerFactories() const { return PlayerOwn<Game::FactoryBuilding>(); }
std::vector<glm::vec3> BotView::PlayerAbms() const { return PlayerOwn<Game::AbmBuilding>(); }

// Each vec4 packs a mark's position in xyz and its radius in w.
std::vector<glm::vec4> BotView::NoBuildAreas() const {
    std::vector<glm::vec4> out;
    // The coast is no round area: drops too near it come back refused, and the brain learns them.
    for (auto* d : Engine::FindObjectsOfType<Game::DisallowBuild>())
        if (!d->GetComponent<Game::IslandShore>()) out.emplace_back(d->GetTransform().Position(), d->radius);
    return out;
}

std::vector<BotView::Sighting> BotView::RevealedEnemyBuildings() const {
    std::vector<Sighting> out;
    for (auto* v : Engine::FindObjectsOfType<Game::EnemyBuildingVisibleState>()) {
        if (!v->IsVisible()) continue;
        auto* building = v->GetComponent<Game::BaseBuilding>();
        // A building marked for destruction can still turn up in the search, so it is skipped
        // here; otherwise it would be offered as a target.
        if (!building || building->isPlayer || building->IsDestroyRequested()) continue;
        out.push_back({v->GetTransform().Position(), building->IsA<Game::HeadquartersBuilding>()});
    }
    return out;
}

std::vector<glm::vec3> BotView::Clouds() const {
    std::vector<glm::vec3> out;
    for (auto* cloud : Engine::FindObjectsOfType<Game::FogCollision>())
        if (!cloud->IsDestroyRequested() && !cloud->GetSceneObject().IsDestroyRequested())
            out.push_back(cloud->GetTransform().Position());
    return out;
}

std::optional<std::pair<glm::vec3, glm::vec2>> BotView::EnemyIslandBox() const {
    // The box starts inside out, so the first vertex sets both corners. If no opponent mesh
    // supplies a vertex, lo.x stays above hi.x and the check below returns nullopt.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (auto* part : Engine::FindObjectsOfType<Game::IslandPart>()) {
        if (part->IsPlayer()) continue;
        for (auto* filter : part->GetSceneObject().GetComponentsInChildren<Engine::MeshFilter>()) {
            if (!filter->mesh) continue;
            for (glm::vec3 p : filter->mesh->positions) {
                // Vertices are local to their mesh, so each goes through its own filter's
                // transform before it is compared. The cost grows with the vertex count of the
                // opponent's island on every call.
                glm::vec3 w = filter->GetTransform().TransformPoint(p);
                lo = glm::min(lo, glm::vec2(w.x, w.z));
                hi = glm::max(hi, glm::vec2(w.x, w.z));
            }
        }
    }
    if (lo.x > hi.x) return std::nullopt;
    // An x range from -4 to 6 gives centre 1 and half size 5. The y of these vec2 values holds
    // world z, hence c.y in the third place below.
    glm::vec2 c = (lo + hi) * 0.5f;
    return std::make_pair(glm::vec3(c.x, 0, c.y), (hi - lo) * 0.5f);
}

} // namespace Bot

namespace Bot {

std::optional<glm::vec3> BotView::AimPoint() const {
    auto* input = Engine::FindObjectOfType<Game::WeaponTargetInput>();
    // An inactive aim object counts as none, so a position comes back only while the aim point is
    // active.
    if (!input || !input->GetSceneObject().ActiveInHierarchy()) return std::nullopt;
    return input->GetTransform().Position();
}

float BotView::AimSensitivity() const {
    auto* input = Engine::FindObjectOfType<Game::WeaponTargetInput>();
    // The fallback of 1 leaves a distance scaled by the factor unchanged. Unlike AimPoint, this
    // also reads an inactive input.
    return input ? input->sensitivityFactor : 1.0f;
}

// A player learns it from the hint: hold a moment, then let go.
float BotView::HoldTime() const {
    auto* shooter = Engine::FindObjectOfType<Game::PlayerShooter>();
    return shooter ? shooter->shootDelay : 0.5f;
}

} // namespace Bot
