#pragma once
#include "Engine/Render/Picture.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/ImageStyle.h"
#include <memory>

namespace Engine {

// A picture (or, without one, a plain rectangle) drawn over the widget's rectangle, multiplied by
// DrawColor(). Shown while the component is enabled; rules hide an icon by disabling it. One
// picture pixel counts as one layout unit for borders.
class Image : public Graphic {
    SKY_COMPONENT(Image, Graphic)
public:
    std::shared_ptr<Picture> picture;
    ImageStyle style = ImageStyle::Simple;
    float cornerRadius = 0;      // Rounded: layout units
    glm::vec4 border{0};         // Sliced: left, bottom, right, top, in picture pixels
    bool preserveAspect = false; // Simple: fit the picture's shape inside the rectangle, centred
    bool coversWindow = false;   // a shade: drawn over the whole window, past the game area's edges

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("picture", picture);
        v("style", style);
        v("cornerRadius", cornerRadius);
        v("border", border);
        v("preserveAspect", preserveAspect);
        v("coversWindow", coversWindow);
    }

    const std::shared_ptr<Picture>& GetPicture() const { return picture; }
    void SetPicture(std::shared_ptr<Picture> p) { picture = std::move(p); }

    // What the backend needs, in screen pixels.
    PixelRect DrawRect() const;
    float PixelCornerRadius() const; // at most half the shorter side
    glm::vec4 PixelBorder() const;   // scaled down together when they would overlap
};

} // namespace Engine
