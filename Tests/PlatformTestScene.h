/*
 * Build fills a scene handed in by the caller and returns plain pointers to the parts a test may
 * want to read or change later. Solid makes an object that is ready at once, with its mesh and
 * materials in place. Widget makes one that is still switched off, so Build sets the remaining
 * fields and then activates it. The handles own nothing, so they are of use only while the scene
 * keeps its objects.
 */
#pragma once
// A small scene built in code for the backend's tests and benchmarks: a camera over an island
// with a few buildings and a rocket, and a canvas with a panel, a button and a label.
#include "Engine/Core/MathUtil.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshFactory.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"
#include "Engine/Ui/UiRect.h"
#include <memory>
#include <string>

namespace PlatformTestScene {

// Each call makes a new material, so objects share one only when the caller passes the same
// pointer twice.
inline std::shared_ptr<Engine::Material> Colour(glm::vec4 c, bool transparent = false) {
    auto m = std::make_shared<Engine::Material>();
    m->color = c;
    m->transparent = transparent;
    return m;
}

// Build gives positions in scene coordinates even for children: a roof gets its building's
// position plus an offset, not the offset alone.
inline Engine::SceneObject* Solid(Engine::Scene& scene, const std::string& name, std::shared_ptr<Engine::Mesh> mesh,
                                  std::vector<std::shared_ptr<Engine::Material>> materials, glm::vec3 position,
                                  Engine::SceneObject* parent = nullptr) {
    Engine::SceneObject* o = scene.CreateObject(name, parent);
    o->GetTransform().SetPosition(position);
    o->AddComponent<Engine::MeshFilter>()->mesh = std::move(mesh);
    o->AddComponent<Engine::MeshRenderer>()->SetMaterials(std::move(materials));
    return o;
}

// A widget placed from its anchors once its fields are set (the object is activated afterwards).
template <class G>
G* Widget(Engine::Scene& scene, const std::string& name, Engine::SceneObject* parent, glm::vec2 anchor,
          glm::vec2 position, glm::vec2 size) {
    Engine::SceneObject* o = scene.CreateObject(name, parent);
    // The object goes off before any component is added and is returned that way. A caller that
    // forgets SetActive(true) leaves the widget switched off.
    o->SetActive(false);
    auto* rect = o->AddComponent<Engine::UiRect>();
    // Both anchors are the same point of the parent, so the widget keeps its given size instead of
    // stretching between two anchors.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    G* g = o->AddComponent<G>();
    return g;
}

struct Handles {
    Engine::Camera* camera = nullptr;
    Engine::SceneObject* rocket = nullptr;
    Engine::Image* panel = nullptr;
    Engine::Text* label = nullptr;
    Engine::LineRenderer* aim = nullptr;
};

inline Handles Build(Engine::Scene& scene) {
    Handles h;
    Engine::SceneObject* cam = scene.CreateObject("Main Camera");
    cam->GetTransform().SetPosition({0, 18, -13});
    cam->GetTransform().SetRotation(Engine::MathUtil::FromEuler({52, 0, 0}));
    h.camera = cam->AddComponent<Engine::Camera>();
    h.camera->orthographicSize = 9;

    Engine::IslandShape shape;
    // The corners go round the shore in one direction, anticlockwise with x to the right and the
    // second coordinate up. Keep new corners in that order, or the outline crosses itself.
    shape.outline = {{-5, -4}, {0, -5.5f}, {5, -4}, {6, 1}, {3, 5}, {-3, 5}, {-6, 1}};
    shape.depth = 2.5f;
    Solid(scene, "Island", Engine::MeshFactory::Island(shape),
          {Colour({0.55f, 0.42f, 0.30f, 1}), Colour({0.44f, 0.75f, 0.29f, 1})}, {0, 0, 0});
    // Made once outside the loop, so the three buildings are handed the same two materials.
    auto wall = Colour({0.91f, 0.89f, 0.84f, 1});
    auto roof = Colour({0.85f, 0.30f, 0.25f, 1});
    for (glm::vec3 p : {glm::vec3(-3, 0.6f, -1), glm::vec3(0.5f, 0.6f, 2), glm::vec3(3, 0.6f, -1.5f)}) {
        Engine::SceneObject* b = Solid(scene, "Building", Engine::MeshFactory::Box({1.4f, 1.2f, 1.4f}), {wall}, p);
        // The offset of 1.05 is half the wall's height plus half the roof's: 0.6 + 0.45. The roof
        // is a child of its building.
        Solid(scene, "Roof", Engine::MeshFactory::Cone(1.05f, 0.9f, 4), {roof}, p + glm::vec3(0, 1.05f, 0), b);
    }
    h.rocket = Solid(scene, "Rocket", Engine::MeshFactory::Cylinder(0.22f, 1.4f, 16), {Colour({0.9f, 0.9f, 0.95f, 1})},
                     {1.5f, 3.5f, -2.5f});
    // The tip follows the same sum, 0.7 + 0.25 = 0.95 above the rocket's 3.5, which gives 4.45. As
    // a child it goes along when a test moves the rocket.
    Solid(scene, "Tip", Engine::MeshFactory::Cone(0.22f, 0.5f, 16), {Colour({0.95f, 0.25f, 0.2f, 1})},
          {1.5f, 4.45f, -2.5f}, h.rocket);
    // The one solid with a transparent material, so the scene has both kinds to draw.
    Solid(scene, "Cloud", Engine::MeshFactory::Sphere(1.2f, 20, 10), {Colour({1, 1, 1, 0.85f}, true)}, {-1, 2.5f, 3});

    Engine::SceneObject* aim = scene.CreateObject("Aim Line");
    h.aim = aim->AddComponent<Engine::LineRenderer>();
    h.aim->SetPositions({{-4, 0.4f, -3.5f}, {-1, 2.2f, -3.5f}, {2, 0.4f, -3.5f}});
    h.aim->startWidth = h.aim->endWidth = 0.3f;
    h.aim->startColor = h.aim->endColor = {1, 0.85f, 0.1f, 1};
    Engine::SceneObject* smoke = scene.CreateObject("Smoke");
    smoke->GetTransform().SetPosition({3, 2, 1});
    // Off while the particle settings are filled in, so that the system becomes active with its
    // final burst, colours and seed.
    smoke->SetActive(false);
    auto* particles = smoke->AddComponent<Engine::ParticleSystem>();
    particles->burstCount = 40;
    particles->spread = 180;
    particles->speed = 1.5f;
    particles->startSize = 0.9f;
    particles->endSize = 0.4f;
    particles->startColor = {1, 0.6f, 0.2f, 0.9f};
    particles->endColor = {0.4f, 0.4f, 0.4f, 0};
    particles->seed = 7;
    smoke->SetActive(true);

    Engine::SceneObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    h.panel = Widget<Engine::Image>(scene, "Panel", canvasObject, {0.5f, 0}, {0, 140}, {560, 160});
    h.panel->style = Engine::ImageStyle::Rounded;
    h.panel->cornerRadius = 36;
    h.panel->color = {0.98f, 0.58f, 0.12f, 1};
    h.panel->GetSceneObject().SetActive(true);
    // The label is centred in the panel and leaves 20 units free on each side: (560 - 520) / 2 and
    // (160 - 120) / 2.
    h.label = Widget<Engine::Text>(scene, "Label", &h.panel->GetSceneObject(), {0.5f, 0.5f}, {0, 0}, {520, 120});
    h.label->text = "Battle <color=#ffe066>3</color>";
    h.label->fontSize = 64;
    h.label->alignment = Engine::TextAlignment::MiddleCenter;
    h.label->GetSceneObject().SetActive(true);
    return h;
}

} // namespace PlatformTestScene
