#pragma once
#include <memory>

namespace Engine {

// Base of everything a reference can point to (scene objects, components). Its lifetime token
// lets Ref<T> notice that the thing it points to has been destroyed.
class Object {
public:
    Object() : _life(std::make_shared<char>(0)) {}
    Object(const Object&) : _life(std::make_shared<char>(0)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::weak_ptr<char> LifeToken() const { return _life; }

private:
    std::shared_ptr<char> _life;
};

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* object) { Reset(object); }
    void Reset(Object* object) {
        _object = object;
        _life = object ? object->LifeToken() : std::weak_ptr<char>();
    }
    Object* GetObject() const { return _life.expired() ? nullptr : _object; }

private:
    Object* _object = nullptr;
    std::weak_ptr<char> _life;
};

// A weak reference: reads as null once its target has been destroyed.
template <class T>
class Ref : public RefBase {
public:
    using Target = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object) {}
    Ref& operator=(T* object) {
        Reset(object);
        return *this;
    }
    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
};

} // namespace Engine
