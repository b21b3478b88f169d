#pragma once
#include "Platform/CameraView.h"
#include "Platform/FrameStats.h"
#include "Platform/MeshCache.h"
#include "Platform/PictureCache.h"
#include "Platform/RenderLook.h"
#include "Platform/Shader.h"
#include "Platform/ShadowMap.h"
#include <array>
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class Material;
class Runtime;
} // namespace Engine

namespace Platform {

// Draws the scene's live mesh renderers through a camera: opaque surfaces first, lit by the sun
// with soft shadows and a sky/sea ambient, then transparent ones back to front. What lies outside
// the camera's view is skipped, and the copies of one mesh in one material go in one instanced
// draw call.
class SceneRenderer {
public:
    explicit SceneRenderer(PictureCache& pictures);
    ~SceneRenderer();

    // The view of a camera model, as its own matrices give it.
    static CameraView ViewOf(const Engine::Camera& camera);

    // The shadow map and the opaque surfaces; then, once the backdrop has filled what they left
    // uncovered, the transparent ones over both. Into the viewport that is set.
    void DrawOpaque(Engine::Runtime& runtime, const CameraView& camera, const RenderLook& look, FrameStats& stats);
    void DrawTransparent(const CameraView& camera, const RenderLook& look, FrameStats& stats);

    // One copy of a mesh as the instanced draw reads it.
    struct Instance {
        glm::mat4 model;
        glm::vec3 normal[3]; // columns of the normal matrix
        glm::vec4 color;
    };
    struct Item {
        const MeshCache::GpuMesh* mesh;
        Engine::SubMesh range;
        const Engine::Material* material;
        Instance instance;
        glm::vec3 centre; // of the world bounding sphere
        float radius;
        float depth;  // along the camera's forward axis
        bool visible; // in the camera's view
        bool transparent;
    };

private:
    // Consecutive instances of one item kind, ready in the instance buffer.
    struct Batch {
        const Item* first;
        size_t offset, count; // instance records
    };
    void Collect(Engine::Runtime& runtime, const CameraView& camera);
    void DrawShadows(const RenderLook& look, FrameStats& stats);
    void DrawBatches(const std::vector<Batch>& batches, const CameraView& camera, const RenderLook& look,
                     FrameStats& stats);
    // Groups items of the same mesh, range and (unless `anyMaterial`) material, in the order given
    // where `keepOrder`, appending their instances to the frame's instance records.
    void MakeBatches(std::vector<const Item*>& items, bool keepOrder, bool anyMaterial, std::vector<Batch>& out);
    void UploadInstances();
    // The lit program for a material's kind, and the frame's camera and light set on it.
    const Shader& Lit(bool textured, bool unlit, bool shadowed);
    void SetLook(const Shader& lit, const CameraView& camera, const RenderLook& look) const;
    static const std::vector<GpuBuffer::Attribute>& InstanceLayout();

    PictureCache& _pictures;
    MeshCache _meshes;
    std::array<std::unique_ptr<Shader>, 8> _lit; // by variant: textured 1, unlit 2, shadowed 4
    std::unique_ptr<Shader> _depth;
    std::unique_ptr<ShadowMap> _shadow;
    std::vector<Item> _items;
    std::vector<const Item*> _opaque, _transparent, _casters;
    std::vector<Batch> _opaqueBatches, _transparentBatches, _casterBatches;
    std::vector<Instance> _instances;
    GLuint _instanceBuffer = 0;
    size_t _instanceCapacity = 0; // bytes
    glm::vec3 _boundsMin{0}, _boundsMax{0};
    bool _haveBounds = false;
    bool _shadowsDrawn = false;
};

} // namespace Platform
