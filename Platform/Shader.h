#pragma once
#include <GLES3/gl3.h>
#include <glm/glm.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class ShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A program built from one source per stage, written once for GLSL 330 core and GLSL ES 300: the
// version line (and the precision statement ES fragment shaders need before their outputs) is
// prepended for the current context. Attributes are bound by name in the given order.
class Shader {
public:
    Shader(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
           const std::vector<std::string>& attributes); // throws ShaderError
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // The text the driver compiles for a stage under the current context.
    static std::string Prepare(std::string_view source, bool fragment, bool es);

    void Use() const;
    GLint Location(const char* uniform) const;
    void Set(const char* uniform, float v) const;
    void Set(const char* uniform, int v) const;
    void Set(const char* uniform, glm::vec2 v) const;
    void Set(const char* uniform, glm::vec3 v) const;
    void Set(const char* uniform, glm::vec4 v) const;
    void Set(const char* uniform, const glm::mat4& m) const;

private:
    GLuint Compile(GLenum stage, std::string_view source);

    std::string _name;
    GLuint _program = 0;
};

} // namespace Platform
