#pragma once
#include "Platform/FrameStats.h"
#include <GLES3/gl3.h>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// A vertex array object with its vertex and index buffers. Vertices are plain structs of floats
// described by their attributes (one per binding location, in order).
class GpuBuffer {
public:
    struct Attribute {
        int components; // floats
        size_t offset;  // bytes into the vertex
    };

    GpuBuffer(std::vector<Attribute> attributes, size_t stride);
    ~GpuBuffer();
    GpuBuffer(const GpuBuffer&) = delete;
    GpuBuffer& operator=(const GpuBuffer&) = delete;

    // `dynamic` data is replaced every frame; static data once.
    void Upload(const void* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount, bool dynamic);
    template <class V>
    void Upload(const std::vector<V>& vertices, const std::vector<uint32_t>& indices, bool dynamic) {
        Upload(vertices.data(), vertices.size(), indices.data(), indices.size(), dynamic);
    }
    // Draws `count` indices from `first` as triangles (all when count is 0).
    void Draw(FrameStats& stats, size_t first = 0, size_t count = 0) const;
    // Per-instance attributes, read from `buffer` starting `offset` bytes in, at the locations after
    // the vertex's own; the vertex array keeps them until they are set again.
    void SetInstances(GLuint buffer, const std::vector<Attribute>& attributes, size_t stride, size_t offset);
    // `instances` copies of `count` indices from `first`, one per instance record.
    void DrawInstanced(FrameStats& stats, size_t first, size_t count, size_t instances) const;
    size_t IndexCount() const { return _indexCount; }

private:
    GLuint _vao = 0, _vbo = 0, _ibo = 0;
    size_t _stride;
    GLuint _vertexAttributes = 0;
    size_t _indexCount = 0;
    size_t _vertexCapacity = 0, _indexCapacity = 0; // bytes
};

} // namespace Platform
