/*
 * Turns an image's authored sizes into screen pixels that fit its widget's rectangle.
 */
#include "Engine/Ui/Image.h"
#include "Engine/Core/ComponentRegistry.h"
#include <algorithm>

namespace Engine {

SKY_REGISTER_COMPONENT(Image);

PixelRect Image::DrawRect() const {
    PixelRect r = ScreenRect();
    if (!preserveAspect || style != ImageStyle::Simple || !picture || picture->Width() <= 0 || picture->Height() <= 0 ||
        r.size.x <= 0 || r.size.y <= 0)
        return r;
    // A square picture in a 200x100 rectangle: 2 is greater than 1, so the height limits it and
    // the size is 100x100, centred.
    float aspect = float(picture->Width()) / float(picture->Height());
    glm::vec2 size =
        r.size.x / r.size.y > aspect ? glm::vec2(r.size.y * aspect, r.size.y) : glm::vec2(r.size.x, r.size.x / aspect);
    return {r.Center() - size * 0.5f, size};
}

float Image::PixelCornerRadius() const {
    glm::vec2 size = ScreenRect().size;
    return std::clamp(cornerRadius * Scale(), 0.0f, std::min(size.x, size.y) * 0.5f);
}

glm::vec4 Image::PixelBorder() const {
    glm::vec4 b = glm::max(border, glm::vec4(0)) * Scale();
    glm::vec2 size = ScreenRect().size;
    // Borders of 60 and 60 in a width of 100 give 100 / 120, about 0.83. The smaller of the two
    // fits scales all four borders, which keeps their proportions.
    float fitX = b.x + b.z > size.x && b.x + b.z > 0 ? size.x / (b.x + b.z) : 1.0f;
    float fitY = b.y + b.w > size.y && b.y + b.w > 0 ? size.y / (b.y + b.w) : 1.0f;
    return b * std::min(fitX, fitY);
}

} // namespace Engine
