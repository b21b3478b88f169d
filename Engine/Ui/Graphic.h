#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/ColorTarget.h"
#include "Engine/Ui/PixelRect.h"
#include <glm/glm.hpp>

namespace Engine {

class Button;
class Canvas;
class UiRect;

// Something a canvas draws: a picture or a label. It covers the rectangle of the UiRect on its
// object (none: it covers nothing and takes no taps). Drawn while live; a disabled graphic is
// neither drawn nor hit. Colour clips drive `color` through ColorTarget.
class Graphic : public Component, public ColorTarget {
public:
    static const TypeInfo* StaticType() {
        static const TypeInfo type{"Graphic", Component::StaticType()};
        return &type;
    }
    const TypeInfo* GetType() const override { return StaticType(); }

    glm::vec4 color{1};        // set by the rules
    bool raycastTarget = true; // takes taps (and keeps them from what lies below)

    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("color", color);
        v("raycastTarget", raycastTarget);
    }

    glm::vec4 GetColor() const override { return color; }
    void SetColor(glm::vec4 c) override { color = c; }
    // What the backend draws with: `color` times the state tint of the button that targets this
    // graphic, if any. Kept apart so rules may recolour a button's image without losing its tint.
    glm::vec4 DrawColor() const;
    void SetTintSource(Button* button);

    UiRect* Rect() const;
    PixelRect ScreenRect() const;
    Canvas* GetCanvas() const;
    float Scale() const; // the canvas layout scale, for sizes authored in layout units

private:
    Ref<Button> _tintSource;
};

} // namespace Engine
