#include "Engine/Core/FieldTraits.h"
#include "Engine/Core/MathUtil.h"

namespace Engine::Detail {

glm::vec4 ReadColor(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        bool hex = (s.size() == 6 || s.size() == 8) && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        if (!hex) ctx.Fail("expected a colour as \"#rrggbb\" or \"#rrggbbaa\"");
        auto byte = [&](size_t i) { return float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
        return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
    }
    if (j.is_array() && j.size() == 3) {
        glm::vec3 rgb = ReadVector<3>(j, ctx);
        return {rgb, 1.0f};
    }
    return ReadVector<4>(j, ctx);
}

} // namespace Engine::Detail

namespace Engine {

void FieldTraits<glm::quat>::Read(const nlohmann::json& j, glm::quat& dst, LoadContext& ctx) {
    dst = MathUtil::FromEuler(Detail::ReadVector<3>(j, ctx));
}

nlohmann::json FieldTraits<glm::quat>::Write(const glm::quat& v) {
    glm::vec3 e = MathUtil::ToEuler(v);
    return {e.x, e.y, e.z};
}

} // namespace Engine
