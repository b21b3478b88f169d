#pragma once
#include "Platform/FontAtlas.h"
#include "Platform/FrameStats.h"
#include "Platform/PictureCache.h"
#include "Platform/TextLayout.h"
#include "Platform/UiBatch.h"
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace Engine {
class Runtime;
class Image;
class Text;
class Graphic;
struct AdvertOverlay;
} // namespace Engine

namespace Platform {

// Draws every live canvas of the runtime's user interface, back to front as the event system
// orders them, then the advert overlay when one is showing. It draws into the whole window, laid
// out in game-area pixels: only shades (and the advert's) reach past the area.
class UiRenderer {
public:
    UiRenderer(FontAtlas& font, PictureCache& pictures);

    void Draw(Engine::Runtime& runtime, int width, int height, FrameStats& stats);

    // Text is drawn in the bold face: it stays readable over the scene at phone sizes.
    static constexpr bool boldText = true;
    // A safety bound: the atlas stops asking for another pass at its largest size, long before.
    static constexpr int maxPasses = 16;

private:
    struct CachedText {
        bool valid = false;
        std::string text;
        bool richText = true;
        glm::vec4 color{0};
        float size = 0;
        Engine::PixelRect rect;
        Engine::TextAlignment alignment{};
        bool fitWidth = false;
        std::vector<Engine::TextRun> runs;
        bool fitBox = false;
        int minFontSize = 0;
        bool rightToLeft = false;
        TextLayout::Result layout;
        bool light = false;
        unsigned long drawn = 0;
    };
    const CachedText& Layout(const Engine::Text& text, const Engine::PixelRect& rect);
    void DrawGraphic(Engine::Graphic& graphic, double now);
    void DrawImage(const Engine::Image& image);
    void DrawSliced(const Texture& texture, const Engine::Image& image, glm::vec2 pictureSize, glm::vec4 color);
    void DrawText(const Engine::Text& text, const Engine::PixelRect& rect, double now);
    void DrawGlyphs(const TextLayout::Result& layout, glm::vec2 shift, float alphaScale, bool shadow);
    void DrawAdvert(const Engine::AdvertOverlay& overlay, int width, int height);

    Engine::PixelRect _window; // the whole window, in game-area pixels
    void DrawLabel(std::string_view text, glm::vec4 color, float size, const Engine::PixelRect& rect,
                   Engine::TextAlignment alignment);

    FontAtlas& _font;
    PictureCache& _pictures;
    UiBatch _batch;
    std::unordered_map<const Engine::Text*, CachedText> _texts;
    unsigned long _draws = 0;
    int64_t _layoutsMade = 0;
};

} // namespace Platform
