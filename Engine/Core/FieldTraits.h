#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Core/TypeInfo.h"
#include <cstdint>
#include <functional>
#include <limits>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

struct FieldInfo {
    std::string name;
    std::string type;
    nlohmann::json defaultValue;
};

// Named data loaded from Assets/ (meshes, materials, curves, pictures, ...).
class Asset {
public:
    virtual ~Asset() = default;
    static const TypeInfo* StaticType() {
        static const TypeInfo type{"Asset", nullptr};
        return &type;
    }
    virtual const TypeInfo* GetType() const { return StaticType(); }
    std::string name;
};

#define SKY_ASSET(Class, Base)                                                                           \
public:                                                                                                  \
    static const ::Engine::TypeInfo* StaticType() {                                                      \
        static const ::Engine::TypeInfo type{#Class, Base::StaticType()};                                \
        return &type;                                                                                    \
    }                                                                                                    \
    const ::Engine::TypeInfo* GetType() const override { return StaticType(); }

// Maps originals to copies while a hierarchy is instantiated.
using RemapTable = std::unordered_map<const Object*, Object*>;

// What a field reader may ask of the file being loaded. Implemented by the asset loader.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    [[noreturn]] virtual void Fail(const std::string& message) = 0;
    virtual void PushField(const std::string& name) = 0;
    virtual void PopField() = 0;
    // Resolves a reference to an object or component (`type` null means a scene object) once the
    // whole file is read; `assign` receives the target.
    virtual void ResolveObject(const nlohmann::json& value, const TypeInfo* type,
                               std::function<void(Object*)> assign) = 0;
    virtual std::shared_ptr<Asset> FindAsset(const TypeInfo* type, const std::string& name) = 0;
    virtual void CheckKnownFields(const nlohmann::json& object, const std::vector<FieldInfo>& fields) = 0;
};

template <class T, class Enable = void>
struct FieldTraits; // a field of a type without traits does not compile

// Optional names for enum fields: specialise with `static inline const std::vector<const char*> names`.
template <class E>
struct EnumNames {};

namespace Detail {
template <class T>
void ReadNumber(const nlohmann::json& j, T& dst, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        dst = j.get<bool>();
    } else {
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) ctx.Fail("expected a whole number");
            bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max())
                                               : j.get<int64_t>() >= int64_t(std::numeric_limits<T>::min()) &&
                                                     j.get<int64_t>() <= int64_t(std::numeric_limits<T>::max());
            if (!fits) ctx.Fail("number out of range");
        } else if (!j.is_number()) {
            ctx.Fail("expected a number");
        }
        dst = j.get<T>();
    }
}
glm::vec4 ReadColor(const nlohmann::json& j, LoadContext& ctx);
template <int N>
glm::vec<N, float> ReadVector(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N) ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
    glm::vec<N, float> v{};
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
        v[i] = j[i].get<float>();
    }
    return v;
}
} // namespace Detail

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static std::string Name() {
        if constexpr (std::is_same_v<T, bool>) return "bool";
        else if constexpr (std::is_integral_v<T>) return "int";
        else return "float";
    }
    static void Copy(const T& src, T& dst, const RemapTable&) { dst = src; }
    static void Read(const nlohmann::json& j, T& dst, LoadContext& ctx) { Detail::ReadNumber(j, dst, ctx); }
    static nlohmann::json Write(const T& v) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string Name() { return "enum"; }
    static void Copy(const T& src, T& dst, const RemapTable&) { dst = src; }
    static void Read(const nlohmann::json& j, T& dst, LoadContext& ctx) {
        if constexpr (requires { EnumNames<T>::names; }) {
            if (j.is_string()) {
                const auto& names = EnumNames<T>::names;
                for (size_t i = 0; i < names.size(); ++i)
                    if (j.get<std::string>() == names[i]) {
                        dst = static_cast<T>(i);
                        return;
                    }
                ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
            }
        }
        if (!j.is_number_integer()) ctx.Fail("expected a whole number or a name");
        dst = static_cast<T>(j.get<int>());
    }
    static nlohmann::json Write(const T& v) { return static_cast<int>(v); }
};

template <>
struct FieldTraits<std::string> {
    static std::string Name() { return "string"; }
    static void Copy(const std::string& src, std::string& dst, const RemapTable&) { dst = src; }
    static void Read(const nlohmann::json& j, std::string& dst, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string");
        dst = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

template <int N>
struct FieldTraits<glm::vec<N, float>> {
    using V = glm::vec<N, float>;
    static std::string Name() { return N == 4 ? "color" : "vec" + std::to_string(N); }
    static void Copy(const V& src, V& dst, const RemapTable&) { dst = src; }
    static void Read(const nlohmann::json& j, V& dst, LoadContext& ctx) {
        if constexpr (N == 4) dst = Detail::ReadColor(j, ctx);
        else dst = Detail::ReadVector<N>(j, ctx);
    }
    static nlohmann::json Write(const V& v) {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

// Rotations are authored as Euler angles in degrees.
template <>
struct FieldTraits<glm::quat> {
    static std::string Name() { return "euler"; }
    static void Copy(const glm::quat& src, glm::quat& dst, const RemapTable&) { dst = src; }
    static void Read(const nlohmann::json& j, glm::quat& dst, LoadContext& ctx);
    static nlohmann::json Write(const glm::quat& v);
};

template <class T>
struct FieldTraits<Ref<T>> {
    static std::string Name() { return std::string("ref<") + T::StaticType()->name + ">"; }
    static void Copy(const Ref<T>& src, Ref<T>& dst, const RemapTable& remap) {
        const Object* original = src.GetObject();
        auto it = original ? remap.find(original) : remap.end();
        dst = it != remap.end() ? static_cast<T*>(it->second) : src.Get();
    }
    static void Read(const nlohmann::json& j, Ref<T>& dst, LoadContext& ctx) {
        if (j.is_null()) {
            dst = nullptr;
            return;
        }
        Ref<T>* target = &dst;
        ctx.ResolveObject(j, T::StaticType(), [target](Object* o) { *target = static_cast<T*>(o); });
    }
    static nlohmann::json Write(const Ref<T>&) { return nullptr; }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static std::string Name() { return std::string("asset<") + T::StaticType()->name + ">"; }
    static void Copy(const std::shared_ptr<T>& src, std::shared_ptr<T>& dst, const RemapTable&) { dst = src; }
    static void Read(const nlohmann::json& j, std::shared_ptr<T>& dst, LoadContext& ctx) {
        if (j.is_null()) {
            dst.reset();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected an asset name");
        auto asset = ctx.FindAsset(T::StaticType(), j.get<std::string>());
        dst = std::static_pointer_cast<T>(asset);
    }
    static nlohmann::json Write(const std::shared_ptr<T>& v) { return v ? nlohmann::json(v->name) : nlohmann::json(); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string Name() { return "list<" + FieldTraits<T>::Name() + ">"; }
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, const RemapTable& remap) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(src[i], dst[i], remap);
    }
    static void Read(const nlohmann::json& j, std::vector<T>& dst, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list");
        dst.clear();
        dst.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.PushField("[" + std::to_string(i) + "]");
            FieldTraits<T>::Read(j[i], dst[i], ctx);
            ctx.PopField();
        }
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (auto& e : v) a.push_back(FieldTraits<T>::Write(e));
        return a;
    }
};

} // namespace Engine
