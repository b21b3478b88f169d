#pragma once
#include <memory>
#include <type_traits>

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
class Behaviour;

namespace Detail {
// The update passes a behaviour class takes part in: those it, or a base on the way to Behaviour,
// overrides (bit 0 Update, 1 FixedUpdate, 2 LateUpdate), so the frame visits no one for nothing.
template <class T, class B = Behaviour>
constexpr unsigned PassesOf() {
    if constexpr (std::is_base_of_v<B, T>) {
        return (std::is_same_v<decltype(&T::Update), void (B::*)()> ? 0u : 1u) |
               (std::is_same_v<decltype(&T::FixedUpdate), void (B::*)()> ? 0u : 2u) |
               (std::is_same_v<decltype(&T::LateUpdate), void (B::*)()> ? 0u : 4u);
    } else {
        return 0;
    }
}
} // namespace Detail

} // namespace Engine

// Declares a component class: its type, its base and the hooks Instantiate and the asset loader use.
// A class lists its tuning fields in `template <class V> void Fields(V& v)`, calling Super::Fields first.
#define SKY_COMPONENT(Class, Base)                                                                                     \
public:                                                                                                                \
    using Super = Base;                                                                                                \
    static const ::Engine::TypeInfo* StaticType() {                                                                    \
        static const ::Engine::TypeInfo type{#Class, Base::StaticType()};                                              \
        return &type;                                                                                                  \
    }                                                                                                                  \
    const ::Engine::TypeInfo* GetType() const override { return StaticType(); }                                        \
    std::unique_ptr<::Engine::Component> CreateInstance() const override { return std::make_unique<Class>(); }         \
    void VisitFields(::Engine::FieldVisitor& visitor) override { this->Fields(visitor); }                              \
    unsigned BehaviourPasses() const override { return ::Engine::Detail::PassesOf<Class>(); }                          \
                                                                                                                       \
private:
