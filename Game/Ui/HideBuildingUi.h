#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/Canvas.h"
#include "Game/Characters/BaseResources.h"
#include <glm/glm.hpp>

namespace Game {
class BuildingPrice;
class GameProcess;

// Slides a build button down out of the way and back up.
class HideBuildingUi : public Engine::Behaviour {
    SKY_COMPONENT(HideBuildingUi, Engine::Behaviour)
public:
    static constexpr float hideDistance = 415; // layout units

    float speed = 0; // screen pixels per second
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<BaseResources> resources;
    Engine::Ref<Engine::SceneObject> dragTutorial; // optional

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("speed", speed);
        v("canvas", canvas);
        v("resources", resources);
        v("dragTutorial", dragTutorial);
    }

    void StartShow();
    void StartHide();
    // Both follow the layout: after a screen change they are where the new layout puts the button.
    glm::vec3 OriginPos();
    glm::vec3 HidePos();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Slide(bool hide);
    Engine::Routine ShowProcess();
    Engine::Routine HideProcess();
    Engine::Routine SlideProcess(bool hide);
    void FollowLayout();
    float Scale() const;

    glm::vec3 _originPos{0};
    glm::vec3 _hidePos{0};
    glm::vec2 _originAnchored{0}; // the shown place in layout units, which a screen change keeps
    float _layoutScale = 0;       // the layout the two positions were computed for
    glm::vec2 _layoutSize{0};
    Engine::Ref<GameProcess> _gameProcess;
    Engine::Ref<BuildingPrice> _buildingPrice;
    Engine::RoutineHandle _slide;
};

} // namespace Game
