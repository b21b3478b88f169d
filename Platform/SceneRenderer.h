#pragma once
#include "Platform/CameraView.h"
#include "Platform/FrameStats.h"
#include "Platform/MeshCache.h"
#include "Platform/PictureCache.h"
#include "Platform/RenderLook.h"
#include "Platform/Shader.h"
#include "Platform/ShadowMap.h"
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class Material;
class Runtime;
} // namespace Engine

namespace Platform {

// Draws the scene's live mesh renderers through a camera: opaque surfaces first, lit by the sun
// with soft shadows and a sky/sea ambient, then transparent ones back to front.
class SceneRenderer {
public:
    explicit SceneRenderer(PictureCache& pictures);
    ~SceneRenderer();

    // The view of a camera model, as its own matrices give it.
    static CameraView ViewOf(const Engine::Camera& camera);

    void Draw(Engine::Runtime& runtime, const CameraView& camera, const RenderLook& look, int width, int height,
              FrameStats& stats);

private:
    struct Item {
        const MeshCache::GpuMesh* mesh;
        Engine::SubMesh range;
        glm::mat4 model;
        glm::vec4 color;
        const Engine::Material* material;
        float depth; // along the camera's forward axis
    };
    void Collect(Engine::Runtime& runtime, const CameraView& camera);
    void DrawShadows(const RenderLook& look, int width, int height, FrameStats& stats);
    void DrawItems(const std::vector<const Item*>& items, const CameraView& camera, const RenderLook& look,
                   FrameStats& stats);

    PictureCache& _pictures;
    MeshCache _meshes;
    std::unique_ptr<Shader> _lit, _depth;
    std::unique_ptr<ShadowMap> _shadow;
    std::vector<Item> _items;
    glm::vec3 _boundsMin{0}, _boundsMax{0};
    bool _haveBounds = false;
    bool _shadowsDrawn = false;
};

} // namespace Platform
