#pragma once
#include "Platform/CameraView.h"
#include "Platform/FrameStats.h"
#include "Platform/GpuBuffer.h"
#include "Platform/PictureCache.h"
#include "Platform/Shader.h"
#include <memory>
#include <vector>

namespace Engine {
class Runtime;
class LineRenderer;
class ParticleSystem;
} // namespace Engine

namespace Platform {

// Line renderers as ribbons of their width turned to face the camera, and particles as
// camera-facing soft discs (or their material's picture). Drawn blended over the scene, tested
// against its depth but not writing it.
class EffectRenderer {
public:
    explicit EffectRenderer(PictureCache& pictures);
    ~EffectRenderer();

    void Draw(Engine::Runtime& runtime, const CameraView& camera, FrameStats& stats);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
        glm::vec2 uv; // across a particle: -1..1; a line: 0
    };
    struct Run {
        const Texture* texture;
        bool soft;
        size_t first, count;
    };
    void AddLine(const Engine::LineRenderer& line, const CameraView& camera);
    void AddParticles(const Engine::ParticleSystem& system, const CameraView& camera);
    void Quad(const glm::vec3 corners[4], const glm::vec4 colors[4], const glm::vec2 uvs[4]);
    void StartRun(const Texture* texture, bool soft);

    PictureCache& _pictures;
    std::unique_ptr<Shader> _shader;
    std::unique_ptr<GpuBuffer> _buffer;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Run> _runs;
};

} // namespace Platform
