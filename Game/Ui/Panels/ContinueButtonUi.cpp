/*
 * Shows the continue button only if MatchResume has a match available, asked afresh at each
 * enabling, and passes its click on.
 */
#include "Game/Ui/Panels/ContinueButtonUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Games/MatchResume.h"

namespace Game {

SKY_REGISTER_COMPONENT(ContinueButtonUi);

void ContinueButtonUi::OnEnable() {
    if (!continueButton) return;
    continueButton->GetSceneObject().SetActive(MatchResume::Current().Available());
    _click = continueButton->onClick.Add([] { MatchResume::Current().Continue(); });
}

// Each enabling adds a listener, so each disabling drops it.
void ContinueButtonUi::OnDisable() { _click.Disconnect(); }

} // namespace Game
