/*
 * Draws the engine's user interface each frame by turning graphics into quads of a UiBatch. Draw
 * walks the event system's draw list, sends labels and images to their own methods, puts a showing
 * advert on top and then ends the batch. Label layouts are cached between frames and dropped once
 * a frame passes without them. Glyphs are fetched from the atlas while batching, so a reset of the
 * atlas makes Draw batch the frame again before anything reaches the screen.
 */
#include "Platform/UiRenderer.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Resources/Translations.h"
#include "Engine/Services/AdvertService.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/Text.h"
#include "Engine/Ui/UiEventSystem.h"
#include "Platform/GlApi.h"
#include <cmath>
#include <fmt/format.h>

namespace Platform {

namespace {
// Weighs green most and blue least: white gives 1, pure yellow about 0.93, pure red about 0.21.
float Luminance(glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
} // namespace

UiRenderer::UiRenderer(FontAtlas& font, PictureCache& pictures) : _font(font), _pictures(pictures) {}

void UiRenderer::Draw(Engine::Runtime& runtime, int width, int height, FrameStats& stats) {
    // Stamps this frame. Layout writes the number into each label it handles, and the clean-up
    // below drops entries with an older one.
    ++_draws;
    const int64_t layoutsBefore = _layoutsMade;
    const double now = runtime.time.realtimeSinceStartup;
    _font.BeginFrame();
    // A glyph atlas that fills up mid-frame is emptied (or enlarged) under the quads already
    // batched: the frame is batched again then, which the atlas guarantees will fit.
    const Engine::Screen& screen = runtime.screen;
    const glm::vec2 origin{float(screen.areaX), float(screen.areaY)};
    // The whole window in the coordinates of the drawing area: with the area starting at x = 100,
    // the window's left edge is at -100. Begin adds the origin back to every quad.
    _window = {-origin, {float(screen.windowWidth), float(screen.windowHeight)}};
    for (int pass = 0; pass < maxPasses; ++pass) {
        // Starting the batch inside the loop throws away quads of an earlier pass, whose texture
        // coordinates no longer fit the atlas. Layouts made in that pass stay cached and are used
        // again.
        _batch.Begin(screen.windowWidth, screen.windowHeight, origin);
        if (Engine::UiEventSystem* ui = Engine::UiEventSystem::TryGet())
            for (Engine::Graphic* graphic : ui->DrawList()) DrawGraphic(*graphic, now);
        // Comes after the draw list so that the advert covers the rest of the interface.
        if (auto* adverts = runtime.Service<Engine::AdvertService>())
            if (auto overlay = adverts->Overlay(); overlay && overlay->showing) DrawAdvert(*overlay, width, height);
        if (!_font.TakeResetFlag()) break;
    }
    // Labels not drawn this time are gone or hidden: their layouts go too.
    std::erase_if(_texts, [this](const auto& entry) { return entry.second.drawn != _draws; });
    // The difference counts the layouts made in this frame, over all its passes.
    stats.textLayouts += _layoutsMade - layoutsBefore;
    _batch.End(stats);
}

// A graphic that is neither a label nor an image draws nothing.
void UiRenderer::DrawGraphic(Engine::Graphic& graphic, double now) {
    Engine::PixelRect rect = graphic.ScreenRect();
    if (auto* text = dynamic_cast<Engine::Text*>(&graphic)) DrawText(*text, rect, now);
    else if (auto* image = dynamic_cast<Engine::Image*>(&graphic)) DrawImage(*image);
}

void UiRenderer::DrawImage(const Engine::Image& image) {
    glm::vec4 color = image.DrawColor();
    // An image that covers the window also fills the margins outside the drawing area.
    Engine::PixelRect rect = image.coversWindow ? _window : image.DrawRect();
    if (color.a <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return;
    const Texture* texture = _pictures.Get(image.picture);
    switch (image.style) {
    case Engine::ImageStyle::Rounded: {
        float radius = image.PixelCornerRadius();
        // Opaque panels sit on a soft shadow, so they read as cards above the scene.
        if (color.a > 0.9f && radius > 0) {
            // At radius 20 the shadow sits 5 pixels lower and fades over 18 pixels, half of them
            // outside its edge. It is batched before the panel so that it lies beneath.
            float drop = std::max(2.0f, radius * 0.25f);
            _batch.Rect(rect.min + glm::vec2(0, -drop), rect.size, {0.02f, 0.05f, 0.12f, 0.22f * color.a},
                        {radius, radius * 0.9f, 0});
        }
        if (texture) _batch.Picture(*texture, rect.min, rect.size, {0, 0}, {1, 1}, color, radius);
        else _batch.Rect(rect.min, rect.size, color, {radius, 1, 0});
        break;
    }
    // Without its picture a sliced image falls through to the plain style, which fills the
    // rectangle with the colour.
    case Engine::ImageStyle::Sliced:
        if (texture) {
            DrawSliced(*texture, image, {texture->Width(), texture->Height()}, color);
            break;
        }
        [[fallthrough]];
    case Engine::ImageStyle::Simple:
        if (texture) _batch.Picture(*texture, rect.min, rect.size, {0, 0}, {1, 1}, color);
        else _batch.Rect(rect.min, rect.size, color, {0, -1, 0});
        break;
    }
}

void UiRenderer::DrawSliced(const Texture& texture, const Engine::Image& image, glm::vec2 pictureSize,
                            glm::vec4 color) {
    // Nine pieces: corners keep their size, edges stretch one way, the middle both ways.
    Engine::PixelRect rect = image.DrawRect();
    glm::vec4 px = image.PixelBorder(); // left, bottom, right, top on the screen
    // Borders are given in the picture's own pixels: 16 of 64 becomes 0.25. On the screen the
    // border can have another size, hence the separate px.
    glm::vec4 uv = image.border / glm::vec4(pictureSize, pictureSize);
    // Four grid lines per axis bound three pieces. From 100 to 300 with borders of 20 the lines
    // are 100, 120, 280 and 300. Both axes run from left and bottom, as do us and vs.
    const float xs[4] = {rect.min.x, rect.min.x + px.x, rect.Max().x - px.z, rect.Max().x};
    const float ys[4] = {rect.min.y, rect.min.y + px.y, rect.Max().y - px.w, rect.Max().y};
    const float us[4] = {0, uv.x, 1 - uv.z, 1};
    const float vs[4] = {0, uv.y, 1 - uv.w, 1};
    // A border of zero gives pieces of no width or height, which the batch drops.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            _batch.Tile(texture, {xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j]},
                        {us[i + 1], vs[j + 1]}, color);
}

// Laid out again only when the label's text, colour, size, place or alignment changed.
const UiRenderer::CachedText& UiRenderer::Layout(const Engine::Text& text, const Engine::PixelRect& rect) {
    // The key is the label's address; a first visit creates an entry with valid unset, which
    // forces a layout.
    CachedText& cached = _texts[&text];
    // Stamped before the early return, or labels served from the cache would be erased at the end
    // of Draw.
    cached.drawn = _draws;
    const glm::vec4 color = text.DrawColor();
    const float size = text.PixelFontSize();
    const auto& language = Engine::Translations::Current().Chosen();
    _font.Fonts().SetLanguage(language.code);
    // Whatever the layout depends on has to be compared here and copied below; a property missing
    // from the comparison would leave an old layout on the screen.
    if (cached.valid && cached.rightToLeft == language.rightToLeft && cached.text == text.GetText() &&
        cached.richText == text.richText && cached.color == color && cached.size == size && cached.rect == rect &&
        cached.alignment == text.alignment && cached.fitWidth == text.fitWidth && cached.fitBox == text.fitBox &&
        cached.minFontSize == text.minFontSize)
        return cached;
    cached.valid = true;
    cached.rightToLeft = language.rightToLeft;
    cached.text = text.GetText();
    cached.richText = text.richText;
    cached.color = color;
    cached.size = size;
    cached.rect = rect;
    cached.alignment = text.alignment;
    cached.fitWidth = text.fitWidth;
    cached.fitBox = text.fitBox;
    cached.minFontSize = text.minFontSize;
    cached.runs = text.Runs();
    // A minimum font size above zero selects the shortening layout, which is given that minimum
    // but neither fitWidth nor fitBox.
    cached.layout = text.minFontSize > 0
                        ? TextLayout::LayoutShortened(_font, cached.runs, size, text.PixelMinFontSize(), boldText, rect,
                                                      text.alignment, language.rightToLeft)
                        : TextLayout::Layout(_font, cached.runs, size, boldText, rect, text.alignment, text.fitWidth,
                                             language.rightToLeft, text.fitBox);
    ++_layoutsMade;
    // Light text gets a thin dark rim and a soft drop shadow, so it reads over pale clouds and
    // sand as well as over the sea.
    cached.light = false;
    // One bright, visible run is enough to give the whole label the rim and shadow.
    for (const auto& run : cached.runs) cached.light = cached.light || (Luminance(run.color) > 0.6f && run.color.a > 0);
    return cached;
}

// Draws a label from back to front: shadow, rim, text, caret. The order matters because the batch
// blends quads as they come.
void UiRenderer::DrawText(const Engine::Text& text, const Engine::PixelRect& rect, double now) {
    Engine::InputField* field = nullptr;
    if (Engine::UiEventSystem* ui = Engine::UiEventSystem::TryGet()) field = ui->FocusedField();
    bool caret = field && field->textComponent.Get() == &text;
    // An empty label is still handled when its input field has the focus, so that the caret shows
    // before anything is typed.
    if (text.GetText().empty() && !caret) return;
    const CachedText& cached = Layout(text, rect);
    if (cached.runs.empty() && !caret) return;
    const TextLayout::Result& layout = cached.layout;
    if (cached.light) {
        // At pixel size 30, d is 2, so the shadow moves 1 to the right and 2 down, and the rim is
        // 1.05 pixels wide. With eight rim copies a light label draws its glyphs ten times.
        float d = std::max(1.0f, std::round(float(layout.pixelSize) * 0.07f));
        DrawGlyphs(layout, {d * 0.5f, -d}, 0.35f, true);
        float rim = std::max(1.0f, float(layout.pixelSize) * 0.035f);
        for (int i = 0; i < 8; ++i) {
            float angle = float(i) * 0.785398f; // eight directions round the glyph
            DrawGlyphs(layout, glm::vec2(std::cos(angle), std::sin(angle)) * rim, 0.4f, true);
        }
    }
    DrawGlyphs(layout, {0, 0}, 1, false);
    if (!caret) return;
    // A blinking bar at the caret, in the label's colour.
    if (std::fmod(now, 1.0) >= 0.55) return;
    // The position is clamped to the last caret of the layout, which guards against a field whose
    // caret lies beyond the text laid out.
    size_t index = std::min(field->CaretPosition(), layout.carets.empty() ? 0 : layout.carets.size() - 1);
    // With no carets to go by, a single space is laid out in the same rectangle and alignment to
    // find where the first letter would stand.
    glm::vec2 at = layout.carets.empty() ? TextLayout::Layout(_font, {{" ", text.DrawColor()}}, text.PixelFontSize(),
                                                              boldText, rect, text.alignment)
                                               .carets.front()
                                         : layout.carets[index];
    float w = std::max(2.0f, std::round(float(layout.pixelSize) * 0.08f));
    // The bar is centred on the caret and spans the line: ascent 15 and descent -5 give 20 pixels,
    // starting 5 below the baseline.
    _batch.Rect({at.x - w * 0.5f, at.y + layout.descent}, {w, layout.ascent - layout.descent}, text.DrawColor(),
                {w * 0.5f, 1, 0});
}

// Draws every glyph of a layout once, moved by shift. With shadow set, the colour is a fixed dark
// one and alphaScale thins the glyph's own alpha; otherwise alphaScale has no effect.
void UiRenderer::DrawGlyphs(const TextLayout::Result& layout, glm::vec2 shift, float alphaScale, bool shadow) {
    for (const auto& g : layout.glyphs) {
        const FontAtlas::Glyph& glyph = _font.Get(g.face, g.glyph, layout.pixelSize);
        // Glyphs without a picture, such as spaces, need no quad; the pens already contain their
        // advance.
        if (glyph.size.x <= 0) continue;
        // The y axis points up, so the offset leads to the top edge and the height is subtracted
        // below to reach the quad's lower corner.
        glm::vec2 topLeft = g.pen + shift + glyph.offset;
        glm::vec4 color = shadow ? glm::vec4(0.02f, 0.05f, 0.12f, g.color.a * alphaScale) : g.color;
        // The atlas stores rows top-down: the quad's bottom edge samples uvMax.y.
        _batch.Glyph(_font.AtlasTexture(), {topLeft.x, topLeft.y - glyph.size.y}, glyph.size,
                     {glyph.uvMin.x, glyph.uvMax.y}, {glyph.uvMax.x, glyph.uvMin.y}, color);
    }
}

// Lays the text out afresh on each call, outside the label cache and its counter, which suits the
// few labels of the advert.
void UiRenderer::DrawLabel(std::string_view text, glm::vec4 color, float size, const Engine::PixelRect& rect,
                           Engine::TextAlignment alignment) {
    auto layout = TextLayout::Layout(_font, {{std::string(text), color}}, size, boldText, rect, alignment, false,
                                     Engine::Translations::Current().Chosen().rightToLeft);
    DrawGlyphs(layout, {0, 0}, 1, false);
}

void UiRenderer::DrawAdvert(const Engine::AdvertOverlay& overlay, int width, int height) {
    // The local stand-in for an advertiser's full-screen page: a dimmed screen, a card, a countdown.
    glm::vec2 screen{float(width), float(height)};
    // Sizes are written for a screen of 720 by 1280 and scaled by the tighter side: 1080 by 1920
    // gives 1.5, 1080 by 1280 stays at 1.
    float unit = std::min(screen.x / 720.0f, screen.y / 1280.0f);
    // The dimming covers the whole window, while the card is placed within the drawing area.
    _batch.Rect(_window.min, _window.size, {0.03f, 0.05f, 0.10f, 0.82f});
    // On 720 by 1280 the card is 576 wide and 640 high, the smaller of 640 and 648; its lower left
    // corner is then at 72, 320.
    glm::vec2 card{screen.x * 0.8f, std::min(screen.y * 0.5f, screen.x * 0.9f)};
    glm::vec2 min = (screen - card) * 0.5f;
    _batch.Rect(min + glm::vec2(0, -10 * unit), card, {0, 0, 0, 0.35f}, {36 * unit, 30 * unit, 0});
    _batch.Rect(min, card, {0.98f, 0.97f, 0.93f, 1}, {32 * unit, 1, 0});
    glm::vec2 band{card.x, card.y * 0.42f};
    _batch.Rect({min.x, min.y + card.y - band.y}, band, {1.0f, 0.62f, 0.16f, 1}, {32 * unit, 1, 0});
    // Squares off the band's lower corners by covering its bottom half, so only the top follows
    // the rounding of the card.
    _batch.Rect({min.x, min.y + card.y - band.y}, {band.x, band.y * 0.5f}, {1.0f, 0.62f, 0.16f, 1});
    bool video = overlay.kind == Engine::AdvertOverlay::Kind::RewardedVideo;
    Engine::PixelRect bandRect{{min.x, min.y + card.y - band.y}, band};
    auto& texts = Engine::Translations::Current();
    DrawLabel(texts.Text(video ? "advert.rewarded" : "advert.interstitial"), {1, 1, 1, 1}, 54 * unit, bandRect,
              Engine::TextAlignment::MiddleCenter);
    // The space under the band, less 30 units on each side: for the 640 high card, 640 - 268.8 -
    // 60 = 311.2.
    Engine::PixelRect body{{min.x + 30 * unit, min.y + 30 * unit}, {card.x - 60 * unit, card.y - band.y - 60 * unit}};
    // Rounded up, so 4.2 seconds read as 5 and 0 appears only when the time is over.
    int seconds = int(std::ceil(std::max(0.0, overlay.secondsRemaining)));
    DrawLabel(Engine::Translations::Filled(texts.Text("advert.closes"), "seconds", std::to_string(seconds)),
              {0.16f, 0.20f, 0.30f, 1}, 38 * unit, body, Engine::TextAlignment::MiddleCenter);
    // Progress bar of the time left.
    float progress = overlay.duration > 0 ? float(1.0 - overlay.secondsRemaining / overlay.duration) : 1.0f;
    glm::vec2 barMin{min.x + 40 * unit, min.y + 34 * unit}, bar{card.x - 80 * unit, 14 * unit};
    _batch.Rect(barMin, bar, {0.85f, 0.84f, 0.80f, 1}, {7 * unit, 1, 0});
    // The clamp keeps the fill inside the bar when the remaining time is negative or exceeds the
    // duration. At progress 0 the width is 0 and the batch drops the quad.
    _batch.Rect(barMin, {bar.x * std::clamp(progress, 0.0f, 1.0f), bar.y}, {1.0f, 0.62f, 0.16f, 1}, {7 * unit, 1, 0});
}

} // namespace Platform
