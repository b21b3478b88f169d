/*
 * Keeps a vertex layout, its vertices and its indices together and draws them as indexed
 * triangles. The constructor records the layout in the vertex array, Upload fills both buffers and
 * remembers the index count, and a draw then only has to bind the array. SetInstances adds
 * attributes read from a buffer owned elsewhere, and must come before the DrawInstanced that reads
 * them.
 */
#include "Platform/GpuBuffer.h"
#include "Platform/GlApi.h"

namespace Platform {

GpuBuffer::GpuBuffer(std::vector<Attribute> attributes, size_t stride)
    : _stride(stride), _vertexAttributes(GLuint(attributes.size())) {
    GlApi& gl = Gl();
    gl.GenVertexArrays(1, &_vao);
    gl.GenBuffers(1, &_vbo);
    gl.GenBuffers(1, &_ibo);
    gl.BindVertexArray(_vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The index buffer binding is part of the vertex array's state, so it is made while _vao is
    // bound; Upload and the draws get _ibo back just by binding the array.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    for (size_t i = 0; i < attributes.size(); ++i) {
        gl.EnableVertexAttribArray(GLuint(i));
        gl.VertexAttribPointer(GLuint(i), attributes[i].components, GL_FLOAT, GL_FALSE, GLsizei(stride),
                               reinterpret_cast<const void*>(attributes[i].offset));
    }
    gl.BindVertexArray(0);
}

GpuBuffer::~GpuBuffer() {
    GlApi& gl = Gl();
    if (!gl.DeleteBuffers) return; // the context is gone already
    gl.DeleteVertexArrays(1, &_vao);
    gl.DeleteBuffers(1, &_vbo);
    gl.DeleteBuffers(1, &_ibo);
}

void GpuBuffer::Upload(const void* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount,
                       bool dynamic) {
    GlApi& gl = Gl();
    GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    size_t vbytes = vertexCount * _stride, ibytes = indexCount * sizeof(uint32_t);
    gl.BindVertexArray(_vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Growing buffers are reallocated; smaller uploads reuse the storage.
    if (vbytes > _vertexCapacity || !dynamic) {
        // Static data takes this path at every upload. A dynamic buffer of 4800 bytes given 2880
        // is overwritten from the start instead; the old tail stays, but _indexCount keeps a full
        // draw away from it.
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vbytes), vertices, usage);
        _vertexCapacity = vbytes;
    } else if (vbytes) {
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), vertices);
    }
    if (ibytes > _indexCapacity || !dynamic) {
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ibytes), indices, usage);
        _indexCapacity = ibytes;
    } else if (ibytes) {
        gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), indices);
    }
    gl.BindVertexArray(0);
    _indexCount = indexCount;
}

void GpuBuffer::Draw(FrameStats& stats, size_t first, size_t count) const {
    // A count of 0 means the rest from `first`: with 36 indices and first 30, 6 are drawn.
    if (count == 0) count = _indexCount - first;
    if (count == 0) return;
    GlApi& gl = Gl();
    gl.BindVertexArray(_vao);
    gl.DrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(first * sizeof(uint32_t)));
    stats.Add(1, int64_t(count / 3));
}

void GpuBuffer::SetInstances(GLuint buffer, const std::vector<Attribute>& attributes, size_t stride, size_t offset) {
    GlApi& gl = Gl();
    gl.BindVertexArray(_vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    for (size_t i = 0; i < attributes.size(); ++i) {
        // Instance attributes follow the vertex's own: after four of those, the first lands at
        // location 4.
        const GLuint location = _vertexAttributes + GLuint(i);
        gl.EnableVertexAttribArray(location);
        gl.VertexAttribPointer(location, attributes[i].components, GL_FLOAT, GL_FALSE, GLsizei(stride),
                               reinterpret_cast<const void*>(offset + attributes[i].offset));
        // Divisor 1 advances the attribute once per instance rather than once per vertex.
        gl.VertexAttribDivisor(location, 1);
    }
}

void GpuBuffer::DrawInstanced(FrameStats& stats, size_t first, size_t count, size_t instances) const {
    if (count == 0 || instances == 0) return;
    GlApi& gl = Gl();
    gl.BindVertexArray(_vao);
    gl.DrawElementsInstanced(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(first * sizeof(uint32_t)), GLsizei(instances));
    // 36 indices drawn 10 times count as 120 triangles but one draw call.
    stats.Add(1, int64_t(count / 3 * instances));
}

} // namespace Platform
