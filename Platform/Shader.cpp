/*
 * Builds a GL program from a vertex and a fragment source and writes its uniforms. The constructor
 * sends both sources through Compile, which puts the header from Prepare in front, then links
 * them. A failed compile or link throws ShaderError with the driver's log. The Set overloads look
 * a uniform up by name and write to whichever program is current, so Use has to come first.
 */
#include "Platform/Shader.h"
#include "Platform/GlApi.h"
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

namespace Platform {

std::string Shader::Prepare(std::string_view source, bool fragment, bool es) {
    std::string out = es ? "#version 300 es\n" : "#version 330 core\n";
    // ES needs a default float precision in fragment shaders, declared before the first output.
    if (fragment && es) out += "precision mediump float;\n";
    // GLSL wants the version line ahead of any other code, so source must not carry one of its
    // own.
    out += source;
    return out;
}

Shader::Shader(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               const std::vector<std::string>& attributes)
    : _name(name) {
    GlApi& gl = Gl();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    _program = gl.CreateProgram();
    gl.AttachShader(_program, vs);
    gl.AttachShader(_program, fs);
    // The index becomes the attribute's location: for {"a", "b"}, a gets 0 and b gets 1. Bindings
    // take effect at the next link, so this has to stay above LinkProgram.
    for (size_t i = 0; i < attributes.size(); ++i) gl.BindAttribLocation(_program, GLuint(i), attributes[i].c_str());
    gl.LinkProgram(_program);
    // Both are still attached, so GL only marks them and frees them together with the program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(_program, sizeof log, nullptr, log);
        // The destructor does not run when a constructor throws, so the program must be deleted
        // here.
        gl.DeleteProgram(_program);
        throw ShaderError(fmt::format("shader \"{}\" does not link: {}", _name, log));
    }
}

GLuint Shader::Compile(GLenum stage, std::string_view source) {
    GlApi& gl = Gl();
    std::string text = Prepare(source, stage == GL_FRAGMENT_SHADER, gl.es);
    const char* ptr = text.c_str();
    GLuint shader = gl.CreateShader(stage);
    // The null length makes GL read up to the terminator, which text has but a string_view need
    // not.
    gl.ShaderSource(shader, 1, &ptr, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        gl.DeleteShader(shader);
        throw ShaderError(fmt::format("{} shader \"{}\" does not compile: {}",
                                      stage == GL_VERTEX_SHADER ? "vertex" : "fragment", _name, log));
    }
    return shader;
}

Shader::~Shader() {
    if (_program) Gl().DeleteProgram(_program);
}

void Shader::Use() const { Gl().UseProgram(_program); }
// GL answers -1 for a name that is not an active uniform and ignores writes to -1, so setting one
// the linker dropped does nothing.
GLint Shader::Location(const char* uniform) const { return Gl().GetUniformLocation(_program, uniform); }
void Shader::Set(const char* u, float v) const { Gl().Uniform1f(Location(u), v); }
void Shader::Set(const char* u, int v) const { Gl().Uniform1i(Location(u), v); }
void Shader::Set(const char* u, glm::vec2 v) const { Gl().Uniform2f(Location(u), v.x, v.y); }
void Shader::Set(const char* u, glm::vec3 v) const { Gl().Uniform3f(Location(u), v.x, v.y, v.z); }
void Shader::Set(const char* u, glm::vec4 v) const { Gl().Uniform4f(Location(u), v.x, v.y, v.z, v.w); }
// glm stores matrices column by column as GL does, hence no transpose.
void Shader::Set(const char* u, const glm::mat4& m) const {
    Gl().UniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace Platform
