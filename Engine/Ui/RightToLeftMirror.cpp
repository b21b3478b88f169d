#include "Engine/Ui/RightToLeftMirror.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Resources/Translations.h"
#include "Engine/Ui/Text.h"
#include "Engine/Ui/UiRect.h"

namespace Engine {

SKY_REGISTER_COMPONENT(RightToLeftMirror);

void RightToLeftMirror::Awake() { Follow(); }

void RightToLeftMirror::Update() { Follow(); }

void RightToLeftMirror::Follow() {
    if (Translations::Current().Chosen().rightToLeft != _mirrored) Flip();
}

// Mirroring twice gives the authored layout back, so a change of language flips once more.
void RightToLeftMirror::Flip() {
    _mirrored = !_mirrored;
    for (const auto& child : GetSceneObject().Children()) {
        UiRect* rect = child->GetComponent<UiRect>();
        if (!rect) continue;
        // Children not placed yet (at load) have only their authored position.
        const glm::vec2 at = rect->Placed() ? rect->AnchoredPosition() : rect->anchoredPosition;
        rect->pivot.x = 1 - rect->pivot.x;
        rect->SetAnchors({1 - rect->anchorMax.x, rect->anchorMin.y}, {1 - rect->anchorMin.x, rect->anchorMax.y});
        rect->SetAnchoredPosition({-at.x, at.y});
    }
    for (Text* text : GetSceneObject().GetComponentsInChildren<Text>(true)) {
        const int column = int(text->alignment) % 3, row = int(text->alignment) / 3;
        if (column != 1) text->alignment = TextAlignment(row * 3 + 2 - column);
    }
}

} // namespace Engine
