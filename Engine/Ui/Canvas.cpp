/*
 * Works out the canvas scale and caches it with the screen size it belongs to. ScaleFactor reads
 * the live screen, while LayoutScale and LayoutRect read the cache, which RefreshLayout renews
 * when the two differ.
 */
#include "Engine/Ui/Canvas.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/UiEventSystem.h"
#include "Engine/Ui/UiRect.h"
#include <algorithm>
#include <cmath>

namespace Engine {

SKY_REGISTER_COMPONENT(Canvas);

// With a 1440x1280 screen, a 720x1280 reference and match 0.5, the logarithms are 1 and 0, the
// blend is 0.5 and the scale is about 1.41. A side of zero or less gives 1, as it has no usable
// logarithm.
float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

namespace {
glm::vec2 ScreenSize() {
    const Screen& s = Runtime::Current().screen;
    return {float(s.width), float(s.height)};
}
} // namespace

float Canvas::ScaleFactor() const { return ScaleFor(ScreenSize(), referenceResolution, matchWidthOrHeight); }

void Canvas::CacheScreen() const {
    _layoutScreen = ScreenSize();
    _layoutScale = ScaleFor(_layoutScreen, referenceResolution, matchWidthOrHeight);
    _cached = true;
}

float Canvas::LayoutScale() const {
    if (!_cached) CacheScreen();
    return _layoutScale;
}

PixelRect Canvas::LayoutRect() const {
    if (!_cached) CacheScreen();
    return {{0, 0}, _layoutScreen};
}

void Canvas::RefreshLayout() {
    if (!_cached) {
        CacheScreen();
        return;
    }
    const glm::vec2 screen = ScreenSize();
    // The scale is compared too, because a changed reference resolution or match alters it on an
    // unchanged screen.
    if (_layoutScreen == screen && _layoutScale == ScaleFor(screen, referenceResolution, matchWidthOrHeight)) return;
    // The cache is renewed inside the callback, so until it runs LayoutScale and LayoutRect still
    // give the values the widgets were placed with.
    UiRect::KeepLayoutWhile(GetSceneObject(), [this] { CacheScreen(); });
}

void Canvas::OnEnable() { UiEventSystem::Get().AddCanvas(this); }

void Canvas::OnDisable() {
    if (auto* system = UiEventSystem::TryGet()) system->RemoveCanvas(this);
}

void Canvas::CheckFields(LoadContext& ctx) const {
    ctx.Require(referenceResolution.x >= 1 && referenceResolution.y >= 1, "referenceResolution",
                "expected a width and a height of 1 pixel or more");
    ctx.Require(matchWidthOrHeight >= 0 && matchWidthOrHeight <= 1, "matchWidthOrHeight", "expected 0 to 1");
}

} // namespace Engine
