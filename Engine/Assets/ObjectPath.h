#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class SceneObject;
struct TypeInfo;

// A reference by path inside an asset file: object names joined by '/', optionally followed by
// ':' and a component kind ("Canvas/BuildPanel", "Canvas/BuildPanel:Button"). Lookups report why
// they failed instead of returning a bare null, so the loader can say it in its message.
class ObjectPath {
public:
    // False (with `error` set) for a malformed path. An empty object part is allowed only where
    // the caller says so (":Kind" names a component of the starting object).
    bool Parse(std::string_view text, bool allowEmptyObject, std::string& error);

    const std::string& Text() const { return _text; }
    const std::vector<std::string>& Names() const { return _names; }
    const std::string& Kind() const { return _kind; }

    // Walks the names from `candidates` (the file's top-level objects, or one object's children).
    // `start` names where the walk begins, for the message.
    SceneObject* Walk(const std::vector<SceneObject*>& candidates, const std::string& start, std::string& error) const;
    // The component this path names on `object`: of Kind() when given, else the first one of
    // `required`; it must be a `required`.
    Component* FindComponent(const SceneObject& object, const TypeInfo* required, std::string& error) const;

    // Object names may not hold the characters paths are made of.
    static bool IsValidName(std::string_view name);

private:
    std::string _text;
    std::vector<std::string> _names;
    std::string _kind;
};

} // namespace Engine
