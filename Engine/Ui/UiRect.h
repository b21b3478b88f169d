#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/PixelRect.h"
#include <functional>
#include <glm/glm.hpp>

namespace Engine {

class Canvas;

// Where a widget sits on the screen, relative to its parent's rectangle (the canvas: the whole
// screen). Layout values are in layout units (reference-resolution pixels); the canvas scale factor
// turns them into screen pixels.
//
// The object's Transform holds the truth about position: for a UI object, the Transform's world x
// and y are the widget's pivot in screen pixels (z is left alone). At creation the widget is placed
// from its authored anchors and anchored position; after that a rule may move it either through the
// Transform (SetPosition, in pixels) or through SetAnchoredPosition (in layout units) and the two
// stay in agreement, since the anchored position is read back from the Transform. Children follow
// their parent's moves, as any child transform does. Keep UI transforms unrotated and unscaled.
//
// The `anchoredPosition` field is the authored placement; AnchoredPosition() is the live one.
class UiRect : public Component {
    SKY_COMPONENT(UiRect, Component)
public:
    glm::vec2 anchorMin{0.5f}; // fraction of the parent rectangle, (0, 0) bottom-left
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};         // fraction of the own rectangle
    glm::vec2 anchoredPosition{0}; // pivot relative to the anchors' reference point, layout units
    glm::vec2 sizeDelta{100, 100}; // size beyond the anchors' span, layout units

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
    }

    // The widget's rectangle on the screen, in pixels.
    PixelRect ScreenRect() const;
    glm::vec2 Size() const;
    // The pivot in screen pixels: the Transform's world x and y.
    glm::vec2 Position() const;
    void SetPosition(glm::vec2 pixels);
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 layoutUnits);
    // These keep the anchored positions of this widget and of every widget below it, so stretched
    // and anchored children follow the new rectangle.
    void SetSizeDelta(glm::vec2 layoutUnits);
    void SetAnchors(glm::vec2 min, glm::vec2 max);

    Canvas* GetCanvas() const;
    float Scale() const; // the canvas's layout scale; 1 outside a canvas
    PixelRect ParentRect() const;
    bool Placed() const { return _placed; }

    void Awake() override;

    // Runs `change`, then places every already placed widget at or below `root` again at the
    // anchored position it had before the change, parents first.
    static void KeepLayoutWhile(SceneObject& root, const std::function<void()>& change);

private:
    void Place(glm::vec2 layoutUnits);
    glm::vec2 ReferencePoint() const;

    bool _placed = false;
};

} // namespace Engine
