#pragma once
#include "Engine/Core/Runtime.h"
#include "Platform/Backdrop.h"
#include "Platform/EffectRenderer.h"
#include "Platform/FontAtlas.h"
#include "Platform/FrameStats.h"
#include "Platform/PictureCache.h"
#include "Platform/Screenshot.h"
#include "Platform/UiRenderer.h"
#include <chrono>
#include <memory>
#include <optional>

namespace Engine {
class Camera;
}

namespace Platform {

class Window;
class SceneRenderer;

// Draws each frame into the window: the backdrop, the scene through the main camera, the user
// interface on top; then presents it. A capture asked for before a frame is read back from that
// frame before it is presented.
class RenderSystem : public Engine::FrameSystem {
public:
    // `glyphAtlasSize`: the glyph atlas's starting side, in pixels.
    RenderSystem(Engine::Runtime& runtime, Window& window, int glyphAtlasSize = 1024);
    ~RenderSystem() override;

    void Draw() override;

    void RequestCapture() { _captureNext = true; }
    // Off: frames run without being drawn (a screenshot needs only the frame it saves).
    void SetDrawing(bool on) { _drawing = on; }
    std::optional<Image> TakeCapture() { return std::exchange(_capture, std::nullopt); }
    // Set to wait for the driver after each frame, so Timings() splits our time from its.
    void SetMeasureDriver(bool on) { _measureDriver = on; }

    struct Timings {
        double submitSeconds = 0;    // wall time of walking the scene, building and submitting draws
        double submitCpuSeconds = 0; // of it, this thread's CPU time: ours and the driver's front end
        double driverSeconds = 0;    // glFinish after submitting: the driver and the rasteriser
    };
    const FrameStats& Stats() const { return _stats; }
    int64_t FramesDrawn() const { return _framesDrawn; }
    const Timings& LastTimings() const { return _timings; }

private:
    void TakeShakes();
    void ApplyShake(Engine::Camera* camera);

    Engine::Runtime& _runtime;
    Window& _window;
    FontAtlas _font;
    PictureCache _pictures;
    Backdrop _backdrop;
    std::unique_ptr<SceneRenderer> _scene;
    EffectRenderer _effects;
    struct Shake {
        float amplitude, duration;
        double startedAt;
    };
    std::vector<Shake> _shakes; // screen shake requests still running
    UiRenderer _ui;
    FrameStats _stats;
    Timings _timings;
    CameraView _view;
    bool _captureNext = false;
    bool _drawing = true;
    bool _measureDriver = false;
    int64_t _framesDrawn = 0;
    std::optional<Image> _capture;
};

} // namespace Platform
