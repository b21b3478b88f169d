#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Core/TypeInfo.h"
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

struct FieldInfo {
    std::string name;
    std::string type;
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

#define SKY_ASSET(Class, Base)                                                                                         \
public:                                                                                                                \
    static const ::Engine::TypeInfo* StaticType() {                                                                    \
        static const ::Engine::TypeInfo type{#Class, Base::StaticType()};                                              \
        return &type;                                                                                                  \
    }                                                                                                                  \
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

    // Refuses a loaded value that no sound game can use, naming the field.
    void Require(bool ok, const char* field, const std::string& why) {
        if (ok) return;
        PushField(field);
        Fail(why);
    }
};

template <class T, class Enable = void>
struct FieldTraits; // a field of a type without traits does not compile

// Optional names for enum fields: specialise with `static inline const std::vector<const char*> names`.
template <class E>
struct EnumNames {};

// The field code meets JSON only here, out of line, so component headers need no parser.
namespace Detail {
bool IsNull(const nlohmann::json& j);
bool ReadBool(const nlohmann::json& j, LoadContext& ctx);
// A whole number in [min, max]; a value above the int64 range comes back wrapped, as its cast does.
int64_t ReadInteger(const nlohmann::json& j, int64_t min, uint64_t max, LoadContext& ctx);
double ReadFloat(const nlohmann::json& j, LoadContext& ctx);
// `expected` is the message when the value is not a string.
std::string ReadString(const nlohmann::json& j, const char* expected, LoadContext& ctx);
// An index into `names` (when given) by name, or a whole number.
int ReadEnum(const nlohmann::json& j, const std::vector<const char*>* names, LoadContext& ctx);
glm::vec4 ReadColor(const nlohmann::json& j, LoadContext& ctx);
void ReadFloats(const nlohmann::json& j, float* out, int count, LoadContext& ctx);
// The length of a list, failing with "expected a list" when it is not one.
size_t ListSize(const nlohmann::json& j, LoadContext& ctx);
const nlohmann::json& ListItem(const nlohmann::json& j, size_t index);
void RequireObject(const nlohmann::json& j, LoadContext& ctx);
// The member `name` of an object, or null when absent.
const nlohmann::json* Member(const nlohmann::json& j, const char* name);

template <class T>
void ReadNumber(const nlohmann::json& j, T& dst, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) dst = ReadBool(j, ctx);
    else if constexpr (std::is_integral_v<T>)
        dst = static_cast<T>(
            ReadInteger(j, int64_t(std::numeric_limits<T>::min()), uint64_t(std::numeric_limits<T>::max()), ctx));
    else dst = static_cast<T>(ReadFloat(j, ctx));
}
template <int N>
glm::vec<N, float> ReadVector(const nlohmann::json& j, LoadContext& ctx) {
    glm::vec<N, float> v{};
    ReadFloats(j, &v[0], N, ctx);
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
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string Name() { return "enum"; }
    static void Copy(const T& src, T& dst, const RemapTable&) { dst = src; }
    static void Read(const nlohmann::json& j, T& dst, LoadContext& ctx) {
        const std::vector<const char*>* names = nullptr;
        if constexpr (requires { EnumNames<T>::names; }) names = &EnumNames<T>::names;
        dst = static_cast<T>(Detail::ReadEnum(j, names, ctx));
    }
};

template <>
struct FieldTraits<std::string> {
    static std::string Name() { return "string"; }
    static void Copy(const std::string& src, std::string& dst, const RemapTable&) { dst = src; }
    static void Read(const nlohmann::json& j, std::string& dst, LoadContext& ctx) {
        dst = Detail::ReadString(j, "expected a string", ctx);
    }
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
};

// Rotations are authored as Euler angles in degrees.
template <>
struct FieldTraits<glm::quat> {
    static std::string Name() { return "euler"; }
    static void Copy(const glm::quat& src, glm::quat& dst, const RemapTable&) { dst = src; }
    static void Read(const nlohmann::json& j, glm::quat& dst, LoadContext& ctx);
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
        if (Detail::IsNull(j)) {
            dst = nullptr;
            return;
        }
        Ref<T>* target = &dst;
        ctx.ResolveObject(j, T::StaticType(), [target](Object* o) { *target = static_cast<T*>(o); });
    }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static std::string Name() { return std::string("asset<") + T::StaticType()->name + ">"; }
    static void Copy(const std::shared_ptr<T>& src, std::shared_ptr<T>& dst, const RemapTable&) { dst = src; }
    static void Read(const nlohmann::json& j, std::shared_ptr<T>& dst, LoadContext& ctx) {
        if (Detail::IsNull(j)) {
            dst.reset();
            return;
        }
        auto asset = ctx.FindAsset(T::StaticType(), Detail::ReadString(j, "expected an asset name", ctx));
        dst = std::static_pointer_cast<T>(asset);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string Name() { return "list<" + FieldTraits<T>::Name() + ">"; }
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, const RemapTable& remap) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(src[i], dst[i], remap);
    }
    static void Read(const nlohmann::json& j, std::vector<T>& dst, LoadContext& ctx) {
        const size_t count = Detail::ListSize(j, ctx);
        dst.clear();
        dst.resize(count);
        for (size_t i = 0; i < count; ++i) {
            ctx.PushField("[" + std::to_string(i) + "]");
            FieldTraits<T>::Read(Detail::ListItem(j, i), dst[i], ctx);
            ctx.PopField();
        }
    }
};

} // namespace Engine
