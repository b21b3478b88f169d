#pragma once
#include <GLES3/gl3.h>
#include <string>

namespace Platform {

// The OpenGL entry points the backend uses, at the OpenGL ES 3.0 feature level. Loaded through
// SDL_GL_GetProcAddress so nothing links against a GL library: the same code serves desktop GL
// 3.3 core and GLES 3.0.
// A table clang-format would lay out differently on every run: kept as written.
// clang-format off
#define SKY_GL_FUNCTIONS(X)                                                                          \
    X(ActiveTexture) X(AttachShader) X(BindAttribLocation) X(BindBuffer) X(BindTexture)              \
    X(BindVertexArray) X(BlendFuncSeparate) X(BufferData) X(BufferSubData) X(Clear) X(ClearColor)    \
    X(ClearDepthf) X(CompileShader) X(CreateProgram) X(CreateShader) X(CullFace) X(DeleteBuffers)    \
    X(DeleteProgram) X(DeleteShader) X(DeleteTextures) X(DeleteVertexArrays) X(DepthFunc)            \
    X(DepthMask) X(Disable) X(DrawArrays) X(DrawElements) X(Enable) X(EnableVertexAttribArray)      \
    X(Finish) X(Flush) X(FrontFace) X(GenBuffers) X(GenTextures) X(GenVertexArrays) X(GetError)      \
    X(GetIntegerv) X(GetProgramInfoLog) X(GetProgramiv) X(GetShaderInfoLog) X(GetShaderiv)           \
    X(GetString) X(GetUniformLocation) X(LinkProgram) X(PixelStorei) X(ReadPixels) X(Scissor)        \
    X(ShaderSource) X(TexImage2D) X(TexParameteri) X(TexSubImage2D) X(Uniform1f) X(Uniform1i)        \
    X(Uniform2f) X(Uniform3f) X(Uniform4f) X(UniformMatrix4fv) X(UseProgram)                         \
    X(VertexAttribPointer) X(Viewport) X(GenerateMipmap) X(ColorMask) X(GenFramebuffers)               \
    X(BindFramebuffer) X(FramebufferTexture2D) X(CheckFramebufferStatus) X(DeleteFramebuffers)       \
    X(DrawBuffers) X(ReadBuffer) X(UniformMatrix3fv) X(PolygonOffset) X(DrawElementsInstanced)         \
    X(VertexAttribDivisor)
// clang-format on

struct GlApi {
#define SKY_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
    SKY_GL_FUNCTIONS(SKY_GL_MEMBER)
#undef SKY_GL_MEMBER

    bool es = false; // an OpenGL ES context: shaders get "#version 300 es"

    // Loads every entry point from the current context; returns the names of missing ones.
    std::string Load(bool isEs);
};

// The entry points of the context current on this thread.
GlApi& Gl();

} // namespace Platform
