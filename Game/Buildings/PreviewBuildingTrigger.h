#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include <memory>
#include <vector>

namespace Game {

// On a construction preview: counts the player buildings and no-build areas inside its trigger
// volume and shows the forbidden look while there are any, or while the drag is too short to place.
class PreviewBuildingTrigger : public Engine::Behaviour {
    SKY_COMPONENT(PreviewBuildingTrigger, Engine::Behaviour)
public:
    Engine::Ref<Engine::SceneObject> preview;     // the visible body, recoloured
    Engine::Ref<Engine::SceneObject> forbiddenUi; // shown while the drop is forbidden
    std::vector<std::shared_ptr<Engine::Material>> stopMaterials;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("preview", preview);
        v("forbiddenUi", forbiddenUi);
        v("stopMaterials", stopMaterials);
    }

    bool IsTrigger() const { return _triggersCount != 0; }
    // Asks the physics world now instead of waiting for the step that updates the count: a drop
    // must see where the preview stands at the release, and buildings placed since the last step.
    bool IsBlockedNow() const;
    int TriggersCount() const { return _triggersCount; }
    // A press that has not yet travelled far enough to count as a drag places nothing on release.
    void SetTooShort(bool tooShort) { _tooShort = tooShort; }
    bool ActiveState() const { return _activeState; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Engine::Component& other) override;
    void OnTriggerExit(Engine::Component& other) override;

private:
    static bool Blocks(const Engine::Component& other);
    void ShowForbidden(bool forbidden);

    int _triggersCount = 0;
    bool _tooShort = false;
    Engine::Ref<Engine::Renderer> _baseRenderer;
    std::vector<std::shared_ptr<Engine::Material>> _origMaterials;
    bool _activeState = true;
};

} // namespace Game
