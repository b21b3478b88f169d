#include "Platform/RenderSystem.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ScreenShake.h"
#include "Engine/Resources/TextResources.h"
#include "Engine/Services/LocalVibrationService.h"
#include "Platform/GlApi.h"
#include "Platform/RenderLook.h"
#include "Platform/SceneRenderer.h"
#include "Platform/Window.h"
#include <cmath>
#include <ctime>
#include <glm/gtc/matrix_transform.hpp>

namespace Platform {

namespace {
double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }
// CPU time of the drawing thread: the software rasteriser's own threads are not in it.
double ThreadCpuSeconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
#else
    return 0;
#endif
}
// Fonts shipped with the game (the browser's subsets) come before the system's.
std::vector<std::filesystem::path> FontFolders(Engine::Runtime& runtime) {
    return {runtime.Global<Engine::TextResources>().Root() / "Fonts"};
}

} // namespace

RenderSystem::RenderSystem(Engine::Runtime& runtime, Window& window, int glyphAtlasSize)
    : _runtime(runtime), _window(window), _font(FontFolders(runtime), glyphAtlasSize),
      _scene(std::make_unique<SceneRenderer>(_pictures)), _effects(_pictures), _ui(_font, _pictures) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::TakeShakes() {
    const double now = _runtime.time.realtimeSinceStartup;
    for (const auto& r : Engine::ScreenShake::Current().TakeAll()) _shakes.push_back({r.amplitude, r.duration, now});
    std::erase_if(_shakes, [&](const Shake& s) { return now - s.startedAt >= s.duration; });
}

void RenderSystem::ApplyShake(Engine::Camera* camera) {
    // Shake requests (world units, fading out), plus a vibration the device could not play.
    const double now = _runtime.time.realtimeSinceStartup;
    TakeShakes();
    float amplitude = 0;
    for (const Shake& s : _shakes) amplitude += s.amplitude * float(1.0 - (now - s.startedAt) / s.duration);
    auto* vibration = dynamic_cast<Engine::LocalVibrationService*>(_runtime.Service<Engine::VibrationService>());
    if (vibration && camera) amplitude += 0.015f * camera->orthographicSize * vibration->ShakeStrength();
    if (amplitude <= 0) return;
    float t = float(now) * 60.0f;
    glm::vec2 offset{std::sin(t * 1.7f) + 0.5f * std::sin(t * 3.1f), std::cos(t * 1.3f) + 0.5f * std::sin(t * 2.3f)};
    _view.view = glm::translate(glm::mat4(1), glm::vec3(offset * amplitude / 1.5f, 0)) * _view.view;
}

void RenderSystem::Draw() {
    if (!_drawing || _runtime.Replaying()) {
        TakeShakes(); // so that a shake still runs on its own clock when drawing resumes
        return;
    }
    ++_framesDrawn;
    auto started = std::chrono::steady_clock::now();
    double cpuStarted = ThreadCpuSeconds();
    _stats = {};
    GlApi& gl = Gl();
    int width = 0, height = 0;
    _window.DrawableSize(width, height);
    // The game area is laid out on the last size the event pump saw; a resize still in flight
    // is fitted here, so this frame draws into the window as it is.
    Engine::Screen& screen = _runtime.screen;
    if (screen.windowWidth != width || screen.windowHeight != height) screen.FitWindow(width, height);
    gl.Viewport(0, 0, width, height);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    Engine::Camera* camera = Engine::Camera::Main();
    _view = camera ? SceneRenderer::ViewOf(*camera) : CameraView{};
    // The scene's authored world, or the defaults; the camera's background colour tints the sky.
    static const Engine::RenderSettings defaults;
    static const glm::vec3 defaultSky = glm::vec3(Engine::Camera().backgroundColor);
    const Engine::RenderSettings* settings = Engine::FindObjectOfType<Engine::RenderSettings>();
    const RenderLook look = RenderLook::Of(settings ? *settings : defaults, camera ? _view.background : defaultSky);
    gl.ClearColor(look.skyTop.r, look.skyTop.g, look.skyTop.b, 1);
    gl.ClearDepthf(1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ApplyShake(camera);
    // The world (islands, sea, clouds, smoke) runs on across the whole window: beside a game area
    // narrower than the window and under the safe-area insets. The game area's projection is only
    // squeezed into its place, so inside the area everything lands where it did; the interface
    // alone keeps to the area.
    const float areaShare = float(screen.width) / float(width);
    const float heightShare = float(screen.height) / float(height);
    const float areaCentreX = float(2 * screen.areaX + screen.width) / float(width) - 1.0f;
    const float areaCentreY = float(2 * screen.areaY + screen.height) / float(height) - 1.0f;
    CameraView wide = _view;
    wide.projection = glm::translate(glm::mat4(1), glm::vec3(areaCentreX, areaCentreY, 0)) *
                      glm::scale(glm::mat4(1), glm::vec3(areaShare, heightShare, 1)) * _view.projection;
    if (camera) _scene->DrawOpaque(_runtime, wide, look, _stats);
    _backdrop.Draw(wide, look, float(_runtime.time.time), _stats);
    if (camera) {
        _scene->DrawTransparent(wide, look, _stats);
        _effects.Draw(_runtime, wide, _stats);
    }
    _ui.Draw(_runtime, screen.width, screen.height, _stats);
    _pictures.Sweep();

    auto submitted = std::chrono::steady_clock::now();
    double cpuSubmitted = ThreadCpuSeconds();
    if (_measureDriver || _captureNext) gl.Finish();
    auto finished = std::chrono::steady_clock::now();
    _timings = {Seconds(submitted - started), cpuSubmitted - cpuStarted, Seconds(finished - submitted)};
    _runtime.meter.SetDrawn(_stats.triangles, _stats.drawCalls);
    if (std::exchange(_captureNext, false)) _capture = Screenshot::Capture(width, height);
    _window.Swap();
}

} // namespace Platform
