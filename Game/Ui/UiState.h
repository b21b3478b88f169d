/*
 * Holds the panel references and the state last applied. There are two ways in: SetUiState takes a
 * game phase and checks its range, while ApplyPanel takes a panel state directly, and is the only
 * one that can apply None.
 */
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include "Game/Ui/UiStateEnum.h"

namespace Game {

// Shows each phase's panel and hides the others. The resources and headquarters panels stay on
// across phases until the match is decided.
class UiState : public Engine::Behaviour {
    SKY_COMPONENT(UiState, Engine::Behaviour)
public:
    // Each may be left unset: Show skips an empty reference.
    Engine::Ref<Engine::SceneObject> initPanel, tapToPlayPanel, battleReadyPanel, battlePanel, buildingPanel, winPanel,
        losePanel, resourcesPanel, waitOpponentPanel, vsPanel, headquarterPanel;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("initPanel", initPanel);
        v("tapToPlayPanel", tapToPlayPanel);
        v("battleReadyPanel", battleReadyPanel);
        v("battlePanel", battlePanel);
        v("buildingPanel", buildingPanel);
        v("winPanel", winPanel);
        v("losePanel", losePanel);
        v("resourcesPanel", resourcesPanel);
        v("waitOpponentPanel", waitOpponentPanel);
        v("vsPanel", vsPanel);
        v("headquarterPanel", headquarterPanel);
    }

    UiStateEnum CurrentUiState() const { return _currentUiState; }
    // The phase's number picks the state, so 4 gives Battle; one out of range is logged and
    // changes nothing.
    void SetUiState(GameProcessStateEnum gameState);
    void ApplyPanel(UiStateEnum state);

    void Awake() override;
    void OnDestroy() override;

private:
    static void Show(const Engine::Ref<Engine::SceneObject>& panel, bool on);

    // Starting at None, which SetUiState refuses, means the first valid phase is applied rather
    // than taken for a repeat.
    UiStateEnum _currentUiState = UiStateEnum::None;
    Engine::Connection _stateChanged;
};

} // namespace Game
