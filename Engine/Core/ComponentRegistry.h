#pragma once
#include "Engine/Core/Component.h"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Every component kind the asset files may name, with its declared fields. Filled by static
// registration before main and read-only afterwards, so every runtime may share it.
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        const TypeInfo* type;
        std::function<std::unique_ptr<Component>()> create;
        std::vector<FieldInfo> fields; // name, type and default, in declaration order
    };

    static ComponentRegistry& Instance();
    void Add(Entry entry);
    const Entry* Find(const std::string& name) const;

private:
    std::map<std::string, Entry> _entries;
};

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        auto sample = std::make_unique<T>();
        std::vector<FieldInfo> fields;
        FieldVisitor describe = FieldVisitor::Describing(fields);
        sample->VisitFields(describe);
        ComponentRegistry::Instance().Add(
            {name, T::StaticType(), [] { return std::make_unique<T>(); }, std::move(fields)});
    }
};

} // namespace Engine

// Put once in the component's source file.
#define SKY_REGISTER_COMPONENT(Class)                                                                                  \
    static const ::Engine::ComponentRegistrar<Class> skyRegistrar_##Class { #Class }
