#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/PointerDownHandler.h"
#include "Engine/Ui/Text.h"
#include "Game/Buildings/PreviewBuildBuildings.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Inventory/PlayerBuildingInventory.h"

namespace Game {

class BuildingPrice;
class PreviewBuildingTrigger;

// A build button: a press starts dragging a preview, the release places the building where the
// preview stands (when allowed) and pays for it. With an inventory it counts the opening placement
// down and retires at 0.
class BuildButton : public Engine::Behaviour, public Engine::PointerDownHandler {
    SKY_COMPONENT(BuildButton, Engine::Behaviour)
public:
    // Previews parked off the island lie far below this.
    static constexpr float dropMinZ = -10;

    Engine::Ref<Engine::SceneObject> buildingPrefab;
    Engine::Ref<Engine::SceneObject> buildingView;
    Engine::Ref<PreviewBuildBuildings> previewBuildBuildings;
    Engine::Ref<BaseResources> baseResources;               // optional: refuse and pay
    Engine::Ref<PlayerBuildingInventory> buildingInventory; // optional: count and retire
    bool isHead = false;                                    // counts headquarters, else launchers
    Engine::Ref<Engine::Text> counter;
    // Layout units the finger must travel before a press counts as a drag; a plain tap builds nothing.
    float minDragDistance = 0;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("buildingPrefab", buildingPrefab);
        v("buildingView", buildingView);
        v("previewBuildBuildings", previewBuildBuildings);
        v("baseResources", baseResources);
        v("buildingInventory", buildingInventory);
        v("isHead", isHead);
        v("counter", counter);
        v("minDragDistance", minDragDistance);
    }

    bool IsClicked() const { return _isClicked; }
    // A drag of the player's ended where nothing may be built; the sounds listen.
    static Engine::Event<>& DropRefused();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const Engine::PointerEventData& data) override;

private:
    int Left() const;
    bool HaveToFinish() const { return Left() == 0; }
    int Price() const;
    void Release();
    bool DropAllowed() const;
    void TrackDrag();
    void Place();
    void DiscardPreview();
    void ShowCounter();

    bool _isClicked = false;
    bool _dragged = false;
    glm::vec2 _pressPosition{0};
    Engine::Ref<Engine::SceneObject> _building;
    Engine::Ref<BuildingPrice> _buildingPrice;
    Engine::Ref<PreviewBuildingTrigger> _buildingTrigger;
};

} // namespace Game
