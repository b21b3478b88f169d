#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/PixelRect.h"
#include <glm/glm.hpp>

namespace Engine {

// The root of a tree of widgets: an overlay over the whole screen. Widgets below it are placed in
// screen pixels (origin bottom-left, y up, as the pointer) by their UiRect components; layout units
// are pixels of the reference resolution, multiplied by ScaleFactor() on the real screen.
//
// The scale follows the screen: with match 0 it fits the reference width, with 1 the reference
// height, in between it blends the two on a logarithmic scale (so halving one side and doubling the
// other cancels out at 0.5).
class Canvas : public Component {
    SKY_COMPONENT(Canvas, Component)
public:
    glm::vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0; // 0 width, 1 height
    int sortOrder = 0;            // higher canvases draw on top and take taps first

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("sortOrder", sortOrder);
    }
    void CheckFields(LoadContext& ctx) const override;

    // From the current runtime's screen size.
    float ScaleFactor() const;
    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match);

    // The scale and screen the widgets were last laid out with. They lag a screen change until the
    // next user-interface pass lays the widgets out again (Relayout), so reading a widget's layout
    // units back always uses the values it was placed with.
    float LayoutScale() const;
    PixelRect LayoutRect() const;
    // Lays every placed widget below out again for the current screen, keeping each one's anchored
    // position in layout units. Does nothing when the screen has not changed.
    void RefreshLayout();

    void OnEnable() override;
    void OnDisable() override;

private:
    void CacheScreen() const;

    mutable bool _cached = false;
    mutable float _layoutScale = 1;
    mutable glm::vec2 _layoutScreen{0};
};

} // namespace Engine
