/*
 * Converts JSON values into numbers, strings, enums, vectors, colours and rotations for the field
 * traits. A reader checks the kind of value first and reports a mismatch through
 * LoadContext::Fail, which does not return, so the conversion below a check needs no else branch.
 * Vectors go through ReadFloats and ReadFloat, colours and rotations build on ReadVector, and
 * enums share the range check of ReadInteger.
 */
#include "Engine/Core/FieldTraits.h"
#include "Engine/Core/MathUtil.h"
#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine::Detail {

bool IsNull(const nlohmann::json& j) { return j.is_null(); }

bool ReadBool(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    return j.get<bool>();
}

int64_t ReadInteger(const nlohmann::json& j, int64_t min, uint64_t max, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected a whole number");
    // The library keeps unsigned numbers apart from signed ones, so values above the int64 range
    // are compared before any cast. For a uint8_t field (0 to 255), 300 fails here and -1 fails
    // the signed check below.
    if (j.is_number_unsigned()) {
        uint64_t v = j.get<uint64_t>();
        if (v > max) ctx.Fail("number out of range");
        return int64_t(v);
    }
    int64_t v = j.get<int64_t>();
    // The test for v > 0 comes before the cast because a negative number cast to uint64_t would be
    // huge and fail against max.
    if (v < min || (v > 0 && uint64_t(v) > max)) ctx.Fail("number out of range");
    return v;
}

double ReadFloat(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    // Fields are floats: a value beyond a float's range would read as infinity.
    const double value = j.get<double>();
    // Written as a negated <= so that NaN, which compares false with everything, is refused too.
    if (!(std::abs(value) <= double(std::numeric_limits<float>::max()))) ctx.Fail("number out of range");
    return value;
}

std::string ReadString(const nlohmann::json& j, const char* expected, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail(expected);
    return j.get<std::string>();
}

int ReadEnum(const nlohmann::json& j, const std::vector<const char*>* names, LoadContext& ctx) {
    if (names && j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        for (size_t i = 0; i < names->size(); ++i)
            if (text == (*names)[i]) return int(i);
        ctx.Fail("unknown value \"" + text + "\"");
    }
    // Checked ahead of ReadInteger so that the message mentions names as well.
    if (!j.is_number_integer()) ctx.Fail("expected a whole number or a name");
    // A number outside the enumeration would be a value no switch over it expects.
    const int64_t value = ReadInteger(j, INT_MIN, INT_MAX, ctx);
    // With three names 0 to 2 pass; without names any int does.
    if (names && (value < 0 || uint64_t(value) >= names->size())) ctx.Fail("number out of range");
    return int(value);
}

void ReadFloats(const nlohmann::json& j, float* out, int count, LoadContext& ctx) {
    const std::string expected = "expected an array of " + std::to_string(count) + " numbers";
    if (!j.is_array() || j.size() != size_t(count)) ctx.Fail(expected);
    for (int i = 0; i < count; ++i) {
        if (!j[i].is_number()) ctx.Fail(expected);
        out[i] = float(ReadFloat(j[i], ctx));
    }
}

size_t ListSize(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list");
    return j.size();
}

const nlohmann::json& ListItem(const nlohmann::json& j, size_t index) { return j[index]; }

void RequireObject(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object");
}

const nlohmann::json* Member(const nlohmann::json& j, const char* name) {
    // A member that is present but null still gives a pointer, so a reader can tell "clear this"
    // from "not mentioned".
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}

glm::vec4 ReadColor(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        bool hex =
            (s.size() == 6 || s.size() == 8) && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        if (!hex) ctx.Fail("expected a colour as \"#rrggbb\" or \"#rrggbbaa\"");
        // Two hex digits make one channel: "ff8000" gives 1, 128/255 (about 0.502) and 0, with
        // alpha 1. The check above leaves std::stoi nothing it could throw on.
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

} // namespace Engine
