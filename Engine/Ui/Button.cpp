/*
 * Follows presses, tints the target graphic and raises the click events. The graphic asks for
 * CurrentTint whenever it works out its draw colour, so a state change needs no notification.
 */
#include "Engine/Ui/Button.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

SKY_REGISTER_COMPONENT(Button);

namespace {
struct AnyClickEvent {
    Event<Button&> event;
};
} // namespace

Event<Button&>& Button::AnyClick() { return Runtime::Current().Global<AnyClickEvent>().event; }

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    if (Graphic* g = targetGraphic.Get()) g->SetTintSource(this);
}

// Disabled is tested first, so switching interactable off during a press shows the disabled colour
// at once.
glm::vec4 Button::CurrentTint() const {
    if (!interactable) return disabledColor;
    if (_pressed && IsLive()) return pressedColor;
    return normalColor;
}

void Button::OnPointerDown(const PointerEventData&) { _pressed = interactable; }

void Button::OnPointerUp(const PointerEventData&) { _pressed = false; }

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsLive() || !interactable) return;
    AnyClick().Raise(*this);
    onClick.Raise();
}

} // namespace Engine
