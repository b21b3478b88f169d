#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/Camera.h"
#include <glm/glm.hpp>

namespace Game {

// Moves the preview being dragged with the finger, over the player's own island only.
class PreviewBuildBuildings : public Engine::Behaviour {
    SKY_COMPONENT(PreviewBuildBuildings, Engine::Behaviour)
public:
    // The preview sits above and to the left of the finger, so the finger does not hide it.
    static constexpr glm::vec2 fingerOffset{-125, 125}; // pixels of the canvas's reference layout
    static constexpr float rayLength = 100;
    static constexpr glm::vec3 parkedPosition{0, 0, -100}; // out of sight

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    // The offset on this screen: scaled with the canvas, as every other length of the UI is.
    static glm::vec2 FingerOffset();
    // Where the preview stands for a finger there (screen pixels). Within one offset of the game
    // area's right and bottom edges the offset eases to nothing, so ground under the edges is in
    // reach too; FingerFor is the way back.
    static glm::vec2 PreviewPoint(glm::vec2 finger);
    static glm::vec2 FingerFor(glm::vec2 preview);

    bool IsBuilding() const { return _isBuilding; }
    void StartBuildingProcess(Engine::SceneObject* preview);
    void StopBuildingProcess();
    // Puts the preview where the finger is now: its routine runs after the frame's Update, a
    // frame behind a drop, and at a low frame rate a drag's last moves come with its release.
    void FollowNow(Engine::SceneObject& preview) { preview.GetTransform().SetPosition(Follow()); }

    void Awake() override;

private:
    Engine::Routine BuildingProcess(Engine::Ref<Engine::SceneObject> preview);
    // Where the preview goes for the pointer's position now.
    glm::vec3 Follow();
    Engine::Camera* ViewCamera();

    bool _isBuilding = false;
    Engine::Ref<Engine::Camera> _camera;
    Engine::RoutineHandle _process;
};

} // namespace Game
