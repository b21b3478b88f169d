/*
 * Looks up the tint button, UiRect and parent canvas at each call rather than storing results;
 * without them a graphic has its plain colour, a default rectangle and a scale of 1.
 */
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/UiRect.h"

namespace Engine {

glm::vec4 Graphic::DrawColor() const {
    if (Button* b = _tintSource.Get()) return color * b->CurrentTint();
    return color;
}

void Graphic::SetTintSource(Button* button) { _tintSource = button; }

UiRect* Graphic::Rect() const { return GetComponent<UiRect>(); }

PixelRect Graphic::ScreenRect() const {
    UiRect* r = Rect();
    return r ? r->ScreenRect() : PixelRect{};
}

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

float Graphic::Scale() const {
    Canvas* c = GetCanvas();
    return c ? c->LayoutScale() : 1.0f;
}

} // namespace Engine
