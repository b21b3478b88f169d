#include "Engine/Ui/Canvas.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/UiEventSystem.h"
#include "Engine/Ui/UiRect.h"
#include <algorithm>
#include <cmath>

namespace Engine {

SKY_REGISTER_COMPONENT(Canvas);

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::ScaleFactor() const {
    const Screen& s = Runtime::Current().screen;
    return ScaleFor({float(s.width), float(s.height)}, referenceResolution, matchWidthOrHeight);
}

void Canvas::CacheScreen() const {
    const Screen& s = Runtime::Current().screen;
    _layoutScreen = {float(s.width), float(s.height)};
    _layoutScale = ScaleFactor();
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
    if (_layoutScale == ScaleFactor() && _layoutScreen.x == float(Runtime::Current().screen.width) &&
        _layoutScreen.y == float(Runtime::Current().screen.height))
        return;
    UiRect::KeepLayoutWhile(GetSceneObject(), [this] { CacheScreen(); });
}

void Canvas::OnEnable() { UiEventSystem::Get().AddCanvas(this); }

void Canvas::OnDisable() {
    if (auto* system = UiEventSystem::TryGet()) system->RemoveCanvas(this);
}

} // namespace Engine
