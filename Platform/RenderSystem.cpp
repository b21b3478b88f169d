#include "Platform/RenderSystem.h"
#include "Platform/GlApi.h"
#include "Platform/Window.h"

namespace Platform {

namespace {
double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }
std::filesystem::path RequireFont(bool bold) {
    auto path = FontAtlas::FindSystemFont(bold);
    if (path.empty() && !bold)
        throw FontError("the DejaVu Sans font is missing (Debian package fonts-dejavu-core)");
    return path;
}
} // namespace

RenderSystem::RenderSystem(Engine::Runtime& runtime, Window& window)
    : _runtime(runtime), _window(window), _font(RequireFont(false), RequireFont(true)), _ui(_font) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::AfterSceneLoad() {}

void RenderSystem::Draw() {
    auto started = std::chrono::steady_clock::now();
    _stats = {};
    GlApi& gl = Gl();
    int width = 0, height = 0;
    _window.DrawableSize(width, height);
    gl.Viewport(0, 0, width, height);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(_look.skyTop.r, _look.skyTop.g, _look.skyTop.b, 1);
    gl.ClearDepthf(1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    CameraView camera;
    _backdrop.Draw(camera, _look, float(_runtime.time.time), _stats);
    _ui.Draw(_runtime, width, height, _stats);

    auto submitted = std::chrono::steady_clock::now();
    if (_measureDriver || _captureNext) gl.Finish();
    auto finished = std::chrono::steady_clock::now();
    _timings = {Seconds(submitted - started), Seconds(finished - submitted)};
    if (std::exchange(_captureNext, false)) _capture = Screenshot::Capture(width, height);
    _window.Swap();
}

} // namespace Platform
