#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/Renderer.h"

namespace Game {

// Hides an opponent building until it is revealed; removes itself from the player's buildings.
class EnemyBuildingVisibleState : public Engine::Behaviour {
    SKY_COMPONENT(EnemyBuildingVisibleState, Engine::Behaviour)
public:
    Engine::Ref<Engine::Renderer> meshRenderer;      // hidden under fog
    Engine::Ref<Engine::Renderer> meshRenderer2;     // optional
    Engine::Ref<Engine::SceneObject> particleSystem; // optional: the effect's object

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("meshRenderer", meshRenderer, Engine::Required);
        v("meshRenderer2", meshRenderer2);
        v("particleSystem", particleSystem);
    }

    bool IsVisible() const { return _isVisible; }
    void SetVisibleState();
    // Hidden from the frame the building is made in: its Start comes a frame later, and the
    // frame in between would show it through the clouds.
    void Hide() { Show(false); }

    void Start() override;
    // A fog cloud that no longer covers the building shows it.
    void OnTriggerExit(Engine::Component& other) override;

private:
    void Show(bool on);
    bool _isVisible = false;
};

} // namespace Game
