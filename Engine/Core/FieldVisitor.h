#pragma once
#include "Engine/Core/FieldTraits.h"
#include <string>
#include <vector>

namespace Engine {

// The one visitor every component's Fields(v) is run with. A component declares each tuning field
// once; the same list copies fields for Instantiate, reads them from assets and describes them.
class FieldVisitor {
public:
    enum class Mode { Collect, Copy, Load, Describe };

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
        }
    }

private:
    explicit FieldVisitor(Mode mode) : _mode(mode) {}

    Mode _mode;
    std::vector<void*>* _collected = nullptr;
    const std::vector<void*>* _source = nullptr;
    const RemapTable* _remap = nullptr;
    size_t _index = 0;
    const nlohmann::json* _json = nullptr;
    LoadContext* _context = nullptr;
    std::vector<FieldInfo>* _described = nullptr;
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
