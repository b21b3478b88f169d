/*
 * Splits a reference such as "Canvas/Panel:Button" into object names and a component kind, and
 * looks them up among scene objects. Parse fills in the pieces, Walk follows the names down the
 * tree, and FindComponent applies the kind to the object reached. A path that was never parsed has
 * no names and no kind.
 */
#include "Engine/Assets/ObjectPath.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/SceneObject.h"
#include <fmt/format.h>

namespace Engine {

bool ObjectPath::IsValidName(std::string_view name) {
    return !name.empty() && name.find_first_of("/:") == std::string_view::npos;
}

// Earlier pieces are cleared first, so one ObjectPath can be parsed again. After a failure some
// pieces may already be set, so use them only when this returns true.
bool ObjectPath::Parse(std::string_view text, bool allowEmptyObject, std::string& error) {
    _text = std::string(text);
    _names.clear();
    _kind.clear();
    std::string_view objectPart = text;
    if (size_t colon = text.find(':'); colon != std::string_view::npos) {
        _kind = std::string(text.substr(colon + 1));
        objectPart = text.substr(0, colon);
        // The split is at the first ':', so "A:B:C" leaves the kind "B:C" and is refused.
        if (_kind.empty() || _kind.find(':') != std::string::npos) {
            error = fmt::format("\"{}\" is not a path: a component kind follows one ':'", text);
            return false;
        }
    }
    if (objectPart.empty()) {
        // No names are stored for ":Kind". Walk would then return null without a message, so
        // callers check Names() first.
        if (allowEmptyObject && !_kind.empty()) return true;
        error = fmt::format("\"{}\" is not a path such as \"Canvas/Panel\" or \"Canvas/Panel:Button\"", text);
        return false;
    }
    size_t begin = 0;
    while (true) {
        size_t slash = objectPart.find('/', begin);
        std::string_view name = objectPart.substr(begin, slash == std::string_view::npos ? slash : slash - begin);
        // Covers a leading, doubled or trailing slash: "/a", "a//b" and "a/".
        if (name.empty()) {
            error = fmt::format("\"{}\" is not a path: it has an empty name", text);
            return false;
        }
        _names.emplace_back(name);
        if (slash == std::string_view::npos) break;
        begin = slash + 1;
    }
    return true;
}

SceneObject* ObjectPath::Walk(const std::vector<SceneObject*>& candidates, const std::string& start,
                              std::string& error) const {
    std::vector<SceneObject*> level = candidates;
    std::string where = start;
    SceneObject* found = nullptr;
    for (const std::string& name : _names) {
        found = nullptr;
        int matches = 0;
        // Counts all matches but keeps the first. Only siblings are compared, so the same name may
        // appear elsewhere in the tree.
        for (SceneObject* o : level)
            if (o->Name() == name && matches++ == 0) found = o;
        if (matches == 0) {
            error = fmt::format("{} has no object \"{}\"", where, name);
            return nullptr;
        }
        if (matches > 1) {
            error = fmt::format("{} has {} objects named \"{}\"", where, matches, name);
            return nullptr;
        }
        level.clear();
        for (auto& child : found->Children()) level.push_back(child.get());
        where = fmt::format("\"{}\"", found->Name());
    }
    return found;
}

Component* ObjectPath::FindComponent(const SceneObject& object, const TypeInfo* required, std::string& error) const {
    const TypeInfo* wanted = required;
    if (!_kind.empty()) {
        const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find(_kind);
        if (!entry) {
            error = fmt::format("unknown component \"{}\"", _kind);
            return nullptr;
        }
        // Refuses a kind the field cannot hold before the object is searched, so the message names
        // the mismatch and not a missing component.
        if (!entry->type->IsA(required)) {
            error = fmt::format("a {} is not a {}", _kind, required->name);
            return nullptr;
        }
        wanted = entry->type;
    }
    // The first match wins, so a path cannot name a second component of the same kind on one
    // object.
    for (auto& c : object.Components())
        if (c->GetType()->IsA(wanted)) return c.get();
    error = fmt::format("\"{}\" has no {}", object.Name(), wanted->name);
    return nullptr;
}

} // namespace Engine
