#pragma once
#include <memory>

namespace Engine {

// Runtime type of engine objects: a name and a single base, enough for searches that find
// derived kinds and for the asset registry.
struct TypeInfo {
    const char* name;
    const TypeInfo* base;

    bool IsA(const TypeInfo* other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == other) return true;
        return false;
    }
};

class Component;

} // namespace Engine

// Declares a component class: its type, its base and the hooks Instantiate and the asset loader use.
// A class lists its tuning fields in `template <class V> void Fields(V& v)`, calling Super::Fields first.
#define SKY_COMPONENT(Class, Base)                                                                       \
public:                                                                                                  \
    using Super = Base;                                                                                  \
    static const ::Engine::TypeInfo* StaticType() {                                                      \
        static const ::Engine::TypeInfo type{#Class, Base::StaticType()};                                \
        return &type;                                                                                    \
    }                                                                                                    \
    const ::Engine::TypeInfo* GetType() const override { return StaticType(); }                         \
    std::unique_ptr<::Engine::Component> CreateInstance() const override {                               \
        return std::make_unique<Class>();                                                                \
    }                                                                                                    \
    void VisitFields(::Engine::FieldVisitor& visitor) override { this->Fields(visitor); }                 \
                                                                                                         \
private:
