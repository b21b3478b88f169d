#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/PointerClickHandler.h"
#include "Engine/Ui/PointerDownHandler.h"
#include "Engine/Ui/PointerUpHandler.h"
#include <glm/glm.hpp>

namespace Engine {

// A tappable widget. It takes its taps through the graphics on and below its object, tints its
// target graphic by state (normal, pressed, disabled) and raises onClick on a tap while it is live
// and interactable.
class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
    SKY_COMPONENT(Button, Component)
public:
    Ref<Graphic> targetGraphic; // none: the graphic on the button's own object, taken at creation
    bool interactable = true;   // off: taps are swallowed and do nothing
    glm::vec4 normalColor{1};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Listeners are called in the order added; keep the Connection as a member.
    Event<> onClick;
    // Every tap on any button of the current runtime, just before that button's onClick.
    static Event<Button&>& AnyClick();

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("targetGraphic", targetGraphic);
        v("interactable", interactable);
        v("normalColor", normalColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
    }

    void RemoveAllListeners() { onClick.Clear(); }
    bool IsPressed() const { return _pressed; }
    glm::vec4 CurrentTint() const;

    void Awake() override;
    void OnDisable() override { _pressed = false; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    bool _pressed = false;
};

} // namespace Engine
