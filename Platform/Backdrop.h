#pragma once
#include "Platform/CameraView.h"
#include "Platform/FrameStats.h"
#include "Platform/GpuBuffer.h"
#include "Platform/RenderLook.h"
#include "Platform/Shader.h"
#include <memory>

namespace Platform {

// The sky and the sea behind everything: each pixel's camera ray meets the sea plane, which is
// lit by the sun with small moving waves and fades into the sky's haze with distance.
class Backdrop {
public:
    Backdrop();
    void Draw(const CameraView& camera, const RenderLook& look, float time, FrameStats& stats);

private:
    std::unique_ptr<Shader> _shader;
    std::unique_ptr<GpuBuffer> _triangle;
};

} // namespace Platform
