#pragma once
#include "Engine/Core/FieldTraits.h"
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// Marks a reference the component cannot work without: `v("target", target, Required)`. Scene and
// template files are refused when such a field is left unset.
struct RequiredField {};
inline constexpr RequiredField Required{};

// The one visitor every component's Fields(v) is run with. A component declares each tuning field
// once; the same list copies fields for Instantiate, reads them from assets, describes them and
// finds required references left unset.
class FieldVisitor {
public:
    enum class Mode { Collect, Copy, Load, Describe, Check };

    static FieldVisitor Collecting(std::vector<void*>& out) {
        FieldVisitor v(Mode::Collect);
        v._collected = &out;
        return v;
    }
    static FieldVisitor Copying(const std::vector<void*>& source, const RemapTable& remap) {
        FieldVisitor v(Mode::Copy);
        v._source = &source;
        v._remap = &remap;
        return v;
    }
    static FieldVisitor Loading(const nlohmann::json& object, LoadContext& context) {
        FieldVisitor v(Mode::Load);
        v._json = &object;
        v._context = &context;
        return v;
    }
    static FieldVisitor Describing(std::vector<FieldInfo>& out) {
        FieldVisitor v(Mode::Describe);
        v._described = &out;
        return v;
    }
    // Collects the paths ("levels[2].island") of required fields that are unset.
    static FieldVisitor Checking(std::vector<std::string>& missing) {
        FieldVisitor v(Mode::Check);
        v._missing = &missing;
        return v;
    }

    template <class T>
    void operator()(const char* name, T& value, RequiredField) {
        if (_mode == Mode::Check) {
            if (!value) _missing->push_back(_prefix + name);
            return;
        }
        (*this)(name, value);
    }

    template <class T>
    void operator()(const char* name, T& value) {
        switch (_mode) {
        case Mode::Collect: _collected->push_back(&value); break;
        case Mode::Copy: FieldTraits<T>::Copy(*static_cast<const T*>((*_source)[_index++]), value, *_remap); break;
        case Mode::Load:
            if (const nlohmann::json* member = Detail::Member(*_json, name)) {
                _context->PushField(name);
                FieldTraits<T>::Read(*member, value, *_context);
                _context->PopField();
            }
            break;
        case Mode::Describe: _described->push_back({name, FieldTraits<T>::Name()}); break;
        case Mode::Check: CheckInside(name, value); break;
        }
    }

private:
    explicit FieldVisitor(Mode mode) : _mode(mode) {}

    // Records and lists of records may hold required fields of their own.
    template <class T>
    void CheckInside(const std::string& name, T& value) {
        if constexpr (requires(FieldVisitor & v) { value.Fields(v); }) {
            std::string outer = std::exchange(_prefix, _prefix + name + ".");
            value.Fields(*this);
            _prefix = std::move(outer);
        } else if constexpr (requires {
                                 value.size();
                                 value[0].Fields(*this);
                             }) {
            for (size_t i = 0; i < value.size(); ++i) CheckInside(name + "[" + std::to_string(i) + "]", value[i]);
        }
    }

    Mode _mode;
    std::vector<void*>* _collected = nullptr;
    const std::vector<void*>* _source = nullptr;
    const RemapTable* _remap = nullptr;
    size_t _index = 0;
    const nlohmann::json* _json = nullptr;
    LoadContext* _context = nullptr;
    std::vector<FieldInfo>* _described = nullptr;
    std::vector<std::string>* _missing = nullptr;
    std::string _prefix;
};

// Records (settings structs, list entries) declare fields the same way as components.
template <class T>
requires requires(T t, FieldVisitor& v) { t.Fields(v); }
struct FieldTraits<T> {
    static std::string Name() { return "record"; }
    static void Copy(const T& src, T& dst, const RemapTable& remap) {
        dst = src;
        // Again through the field list, so references inside the record are remapped too.
        std::vector<void*> fields;
        FieldVisitor collect = FieldVisitor::Collecting(fields);
        const_cast<T&>(src).Fields(collect);
        FieldVisitor copy = FieldVisitor::Copying(fields, remap);
        dst.Fields(copy);
    }
    static void Read(const nlohmann::json& j, T& dst, LoadContext& ctx) {
        Detail::RequireObject(j, ctx);
        ctx.CheckKnownFields(j, Describe(dst));
        FieldVisitor v = FieldVisitor::Loading(j, ctx);
        dst.Fields(v);
    }
    static std::vector<FieldInfo> Describe(T& value) {
        std::vector<FieldInfo> out;
        FieldVisitor v = FieldVisitor::Describing(out);
        value.Fields(v);
        return out;
    }
};

} // namespace Engine
