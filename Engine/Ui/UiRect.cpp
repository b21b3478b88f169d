/*
 * Works out a widget's pixel rectangle from its parent's rectangle, its anchors, pivot and size,
 * and moves its transform to match. The transform holds the position in pixels, while anchored
 * positions are layout units, converted through the canvas scale. Rectangles are computed on
 * demand up the hierarchy, but positions are stored, so a change of size or anchors has to place
 * the whole subtree again.
 */
#include "Engine/Ui/UiRect.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Canvas.h"
#include <vector>

namespace Engine {

SKY_REGISTER_COMPONENT(UiRect);

namespace {
PixelRect WholeScreen() {
    const Screen& s = Runtime::Current().screen;
    return {{0, 0}, {float(s.width), float(s.height)}};
}

void CollectPlaced(SceneObject& o, std::vector<UiRect*>& out) {
    if (auto* r = o.GetComponent<UiRect>(); r && r->Placed()) out.push_back(r);
    for (auto& child : o.Children()) CollectPlaced(*child, out);
}
} // namespace

Canvas* UiRect::GetCanvas() const { return GetComponentInParent<Canvas>(); }

float UiRect::Scale() const {
    Canvas* canvas = GetCanvas();
    return canvas ? canvas->LayoutScale() : 1.0f;
}

// The nearest ancestor with a canvas or a rectangle decides; objects with neither are passed over.
PixelRect UiRect::ParentRect() const {
    for (SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent()) {
        if (auto* canvas = o->GetComponent<Canvas>()) return canvas->LayoutRect();
        if (auto* rect = o->GetComponent<UiRect>()) return rect->ScreenRect();
    }
    return WholeScreen();
}

glm::vec2 UiRect::Size() const {
    if (auto* canvas = GetComponent<Canvas>()) return canvas->LayoutRect().size;
    // With a parent 800 wide, anchors 0 to 1, a sizeDelta of -40 and scale 1, the width is 760.
    // Below zero it is held at 0.
    glm::vec2 size = ParentRect().size * (anchorMax - anchorMin) + sizeDelta * Scale();
    return glm::max(size, glm::vec2(0));
}

PixelRect UiRect::ScreenRect() const {
    if (auto* canvas = GetComponent<Canvas>()) return canvas->LayoutRect();
    glm::vec2 size = Size();
    return {Position() - pivot * size, size};
}

glm::vec2 UiRect::Position() const {
    glm::vec3 p = GetTransform().Position();
    return {p.x, p.y};
}

void UiRect::SetPosition(glm::vec2 pixels) {
    Transform& t = GetTransform();
    t.SetPosition({pixels.x, pixels.y, t.Position().z});
}

glm::vec2 UiRect::ReferencePoint() const {
    PixelRect parent = ParentRect();
    // For a parent from 0 to 800, anchors 0.25 to 0.75 and a pivot of 0.5, this is 400.
    return parent.min + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

glm::vec2 UiRect::AnchoredPosition() const { return (Position() - ReferencePoint()) / Scale(); }

void UiRect::SetAnchoredPosition(glm::vec2 layoutUnits) {
    anchoredPosition = layoutUnits;
    Place(layoutUnits);
}

// The inverse of AnchoredPosition(). It leaves the anchoredPosition field alone, which only
// SetAnchoredPosition writes here.
void UiRect::Place(glm::vec2 layoutUnits) {
    _placed = true;
    if (GetComponent<Canvas>()) return; // the canvas covers the screen wherever its transform is
    SetPosition(ReferencePoint() + layoutUnits * Scale());
}

void UiRect::Awake() {
    // Parents are created first, so the parent rectangle is already where it belongs.
    Place(anchoredPosition);
}

// Anchored positions are all measured before the change, since afterwards the reference points
// differ. They are restored parents first, because a child's place is computed from its parent's
// rectangle. The change must not destroy any of the collected rectangles.
void UiRect::KeepLayoutWhile(SceneObject& root, const std::function<void()>& change) {
    std::vector<UiRect*> rects;
    CollectPlaced(root, rects);
    std::vector<glm::vec2> anchored;
    anchored.reserve(rects.size());
    for (UiRect* r : rects) anchored.push_back(r->AnchoredPosition());
    change();
    for (size_t i = 0; i < rects.size(); ++i) rects[i]->Place(anchored[i]);
}

void UiRect::SetSizeDelta(glm::vec2 layoutUnits) {
    KeepLayoutWhile(GetSceneObject(), [&] { sizeDelta = layoutUnits; });
}

void UiRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
    KeepLayoutWhile(GetSceneObject(), [&] {
        anchorMin = min;
        anchorMax = max;
    });
}

} // namespace Engine
