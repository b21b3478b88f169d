#pragma once
#include "Engine/Core/Ray.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Camera;
class SceneObject;
} // namespace Engine

namespace Bot {

// What a player sees of the match right now: the phase, the buttons on screen, the islands and
// buildings in view, the gear count. Read fresh at every decision; it keeps nothing.
class BotView {
public:
    struct Sighting {
        glm::vec3 position;
        bool headquarters = false;
    };

    Game::GameProcessStateEnum Phase() const;
    glm::vec2 ScreenSize() const;
    // An advert covers the game and takes every press until it is closed.
    bool AdvertShowing() const;
    // A button that is on screen and takes taps, found by its object's name under `panel`.
    std::optional<glm::vec2> ButtonCentre(const std::string& panel, const std::string& button) const;
    bool PanelShown(const std::string& panel) const;
    // A build button's count still owed (the badge), or -1 where it has none.
    int OwedCount(const std::string& panel, const std::string& button) const;
    // The price on a build button's tag, or -1.
    int Price(const std::string& panel, const std::string& button) const;
    int Gears() const;

    // The point of the player's island under a screen point, if the island is there (see also
    // PlayerGround, for many points at once).
    std::optional<glm::vec3> PlayerGroundAt(glm::vec2 screen) const;
    // The same along a ray from the camera already made.
    std::optional<glm::vec3> PlayerGroundAlong(const Engine::Ray& ray) const;
    static constexpr float groundRayLength = 100;
    std::vector<glm::vec3> PlayerBuildings() const;
    // Where the no-build marks (rocks, lakes) stand, with their reach.
    std::vector<glm::vec4> NoBuildAreas() const;
    std::vector<glm::vec3> PlayerHeadquarters() const;
    std::vector<glm::vec3> PlayerLaunchers(bool readyOnly) const;
    std::vector<glm::vec3> PlayerFactories() const;
    std::vector<glm::vec3> PlayerAbms() const;
    // Opponent buildings the player has uncovered and that still stand.
    std::vector<Sighting> RevealedEnemyBuildings() const;
    // The clouds still hiding parts of the opponent's island.
    std::vector<glm::vec3> Clouds() const;
    // The opponent's island on the ground plane: centre and half size.
    std::optional<std::pair<glm::vec3, glm::vec2>> EnemyIslandBox() const;

    // The aim point, its drag factor and the hold it needs before a release fires.
    std::optional<glm::vec3> AimPoint() const;
    float AimSensitivity() const;
    float HoldTime() const;

    Engine::Camera* Camera() const;
    glm::vec2 ToScreen(glm::vec3 world) const;
    glm::vec3 ToWorldOnNearPlane(glm::vec2 screen) const;

private:
    Engine::SceneObject* Panel(const std::string& panel) const;
};

} // namespace Bot
