/*
 * Turns a PATH=VALUE text into a change to a JSON document. Parse cuts the text at its first "=",
 * checks the path's shape and stores the pieces. Apply then has FindObject descend to the object
 * and FindFields pick the component's field object, and follows the remaining steps to the spot
 * where the value is stored. All of this works on raw JSON; the component registry is asked only
 * which kinds and fields exist. A path that leads inside a template instance ends as an entry
 * under that instance's "override" key.
 */
#include "Engine/Assets/AssetOverride.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonText.h"
#include <charconv>
#include <fmt/format.h>

namespace Engine {

namespace {
// Empty pieces are kept, so there is at least one: "" gives {""} and "a::b" gives {"a", "", "b"}.
// Parse relies on this when it takes parts[0] and back() untested and when it looks for empty
// names.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(by, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// An instance without a name of its own goes by its template's name, the same fallback
// ObjectTreeReader::ReadObject uses, so a path here matches the name the loaded object will have.
std::string NameOf(const nlohmann::json& object) {
    if (!object.is_object()) return "";
    if (auto name = object.find("name"); name != object.end() && name->is_string()) return name->get<std::string>();
    if (auto t = object.find("template"); t != object.end() && t->is_string()) return t->get<std::string>();
    return "";
}

bool IsInstance(const nlohmann::json& object) { return object.is_object() && object.contains("template"); }

// A component is written as "Kind" or as {"Kind": {fields}}. An entry of another shape gives an
// empty kind and is left for the loader to refuse.
std::string KindOf(const nlohmann::json& entry) {
    if (entry.is_string()) return entry.get<std::string>();
    if (entry.is_object() && entry.size() == 1) return entry.begin().key();
    return "";
}

bool HasField(const std::string& kind, const std::string& field) {
    const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find(kind);
    if (!entry) return false;
    for (const FieldInfo& f : entry->fields)
        if (f.name == field) return true;
    return false;
}
} // namespace

std::optional<AssetOverride> AssetOverride::Parse(const std::string& text, std::string& error) {
    AssetOverride o;
    o._text = text;
    // Only the first "=" separates, so the value may hold more: "a=b=c" has the value "b=c".
    const size_t equals = text.find('=');
    if (equals == std::string::npos) {
        error = "expected PATH=VALUE, such as Templates/AbmPrice.json:price=18";
        return std::nullopt;
    }
    std::vector<std::string> parts = Split(text.substr(0, equals), ':');
    const std::string file = parts[0];
    // A second slash stays in the name and is refused below: "Templates/Ui/X.json" leaves the name
    // "Ui/X".
    const size_t slash = file.find('/');
    const std::string folder = slash == std::string::npos ? "" : file.substr(0, slash);
    std::string name = slash == std::string::npos ? "" : file.substr(slash + 1);
    // The ending is optional: "Scenes/Match" and "Scenes/Match.json" give the same file.
    if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
    if ((folder != "Templates" && folder != "Scenes") || name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string::npos) {
        error = fmt::format("\"{}\" is not a scene or template file (Scenes/Name.json or Templates/Name.json)", file);
        return std::nullopt;
    }
    o._file = std::filesystem::path(folder) / (name + ".json");
    o._scene = folder == "Scenes";
    // The file is parts[0], so two parts mean FILE:field and three mean FILE:object:field.
    if (parts.size() < 2 || parts.size() > 3 || parts.back().empty()) {
        error = "expected FILE:Kind.field or FILE:Object/Path:Kind.field before the \"=\"";
        return std::nullopt;
    }
    if (parts.size() == 3) {
        o._object = Split(parts[1], '/');
        for (auto& n : o._object)
            if (n.empty()) {
                error = fmt::format("\"{}\" is not an object path", parts[1]);
                return std::nullopt;
            }
    }
    // FindObject counts on this: for a scene it starts with no object, and an empty path would
    // make it return null without a message.
    if (o._scene && o._object.empty()) {
        error = "a scene's value needs the object's path: Scenes/Name.json:Object/Path:Kind.field";
        return std::nullopt;
    }
    std::vector<std::string> steps = Split(parts.back(), '.');
    // The first step is a kind only when it is registered and a field follows.
    // "BuildingPrice.price" sets the kind, while "hardSettings.Chance" stays a two-step field path
    // if no such component exists. At least one step remains either way, so _field[0] exists once
    // Parse succeeds.
    if (steps.size() > 1 && ComponentRegistry::Instance().Find(steps[0])) {
        o._kind = steps[0];
        steps.erase(steps.begin());
    }
    for (const std::string& s : steps) {
        // "items[2]" is the field "items", then its third item.
        const size_t open = s.find('[');
        Step step{s.substr(0, open), std::nullopt};
        if (open != std::string::npos) {
            size_t index = 0;
            const char* end = s.data() + s.size() - 1;
            auto [at, ec] = std::from_chars(s.data() + open + 1, end, index);
            // The number must run right up to the last character, and that must be "]".
            // "items[2]x" and "items[1][2]" are refused because the number stops early, so a step
            // has at most one index.
            if (ec != std::errc() || at != end || *end != ']' || step.key.empty()) {
                error = fmt::format("\"{}\" is not a field or a field[N]", s);
                return std::nullopt;
            }
            step.index = index;
        }
        // Catches the empty steps that "a..b" or a trailing dot leave.
        if (step.key.empty()) {
            error = fmt::format("\"{}\" is not a field path", parts.back());
            return std::nullopt;
        }
        o._field.push_back(step);
    }
    std::string problem;
    // Text that fails to parse is no fault here, so `problem` is dropped and the raw text becomes
    // the value.
    std::optional<nlohmann::json> value = JsonText::Parse(text.substr(equals + 1), problem);
    o._value = value ? std::move(*value) : nlohmann::json(text.substr(equals + 1));
    return o;
}

// Follows _object name by name: `object` is the last one found and `siblings` the list to search
// next. When the path enters a template instance, returns that instance and leaves the names still
// to go in `rest`.
nlohmann::json* AssetOverride::FindObject(nlohmann::json& document, const std::string& defaultName, std::string& rest,
                                          std::string& error) const {
    nlohmann::json* object = nullptr;
    nlohmann::json* siblings = nullptr;
    size_t i = 0;
    if (_scene) {
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
            error = "the scene has no list of objects";
            return nullptr;
        }
        siblings = &document["objects"];
    } else {
        object = &document;
        std::string root = NameOf(document);
        // An unnamed root goes by `defaultName`, even where NameOf fell back to a "template"
        // value.
        if (!document.contains("name")) root = defaultName;
        if (!_object.empty() && _object[0] != root) {
            error = fmt::format("the template's root is \"{}\", not \"{}\"", root, _object[0]);
            return nullptr;
        }
        // The root has just been matched against _object[0], so the search among children starts
        // at the second name.
        i = _object.empty() ? 0 : 1;
    }
    for (; i < _object.size(); ++i) {
        // In a scene's first round there is no object yet, and `siblings` is already the top-level
        // list.
        if (object) siblings = object->contains("children") ? &(*object)["children"] : nullptr;
        nlohmann::json* found = nullptr;
        int count = 0;
        if (siblings && siblings->is_array())
            for (auto& child : *siblings)
                if (NameOf(child) == _object[i]) {
                    found = &child;
                    ++count;
                }
        // The loop above scans the whole list to find this out; taking the first match would
        // change an object the user may not have meant.
        if (count > 1) {
            error = fmt::format("two objects are named \"{}\"", _object[i]);
            return nullptr;
        }
        // Children written in this file are tried first; only a name missing there is taken to be
        // the template's. For Canvas/Abm/Price/Icon stopping at the instance Abm, `rest` becomes
        // "Price/Icon".
        if (!found && object && IsInstance(*object)) {
            // The rest of the path is inside the template this object copies.
            for (size_t j = i; j < _object.size(); ++j) rest += (j > i ? "/" : "") + _object[j];
            return object;
        }
        if (!found) {
            error = fmt::format("no object \"{}\"{}", _object[i],
                                object ? fmt::format(" in \"{}\"", NameOf(*object)) : std::string());
            return nullptr;
        }
        object = found;
    }
    return object;
}

// Returns the JSON that holds the component's fields. It may create an "override" entry or expand
// a bare component name on the way, so the document can change before the value itself is stored.
nlohmann::json* AssetOverride::FindFields(nlohmann::json& object, const std::string& where, const std::string& rest,
                                          std::string& error) const {
    // The template's components are not in this document, so no field can be searched for and the
    // kind has to be given.
    if (!rest.empty()) {
        if (_kind.empty()) {
            error = fmt::format("\"{}\" is inside the template {}: name the component, as in ...:{}:Kind.{}", rest,
                                object["template"].dump(), rest, _field[0].key);
            return nullptr;
        }
        // The key has the form ObjectTreeReader::ReadOverrides parses, such as
        // "Price/Icon:Button". Missing entries are created as null, which Apply turns into
        // objects.
        return &object["override"][rest + ":" + _kind];
    }
    nlohmann::json* components = object.contains("components") ? &object["components"] : nullptr;
    std::vector<nlohmann::json*> matches;
    if (components && components->is_array())
        for (auto& entry : *components) {
            const std::string kind = KindOf(entry);
            // A given kind stops at its first match. Without one, every component with the field
            // is collected so that an ambiguous path can be refused.
            if (_kind.empty() ? HasField(kind, _field[0].key) : kind == _kind) matches.push_back(&entry);
            if (!_kind.empty() && !matches.empty()) break;
        }
    if (matches.size() > 1) {
        error = fmt::format("more than one component of \"{}\" has a field \"{}\": name one, as in Kind.{}", where,
                            _field[0].key, _field[0].key);
        return nullptr;
    }
    // The component may come from the template, so it is overridden under ":Kind", which means the
    // instance itself. One listed in the instance's own "components" was matched above and is
    // edited in place.
    if (matches.empty() && IsInstance(object) && !_kind.empty()) return &object["override"][":" + _kind];
    if (matches.empty() && IsInstance(object)) {
        error = fmt::format("\"{}\" is a copy of the template {}: name the component, as in ...:Kind.{}", where,
                            object["template"].dump(), _field[0].key);
        return nullptr;
    }
    if (matches.empty()) {
        error = _kind.empty() ? fmt::format("no component of \"{}\" has a field \"{}\"", where, _field[0].key)
                              : fmt::format("\"{}\" has no component {}", where, _kind);
        return nullptr;
    }
    nlohmann::json& entry = *matches[0];
    // A bare "Button" becomes {"Button": {}} to give the value somewhere to go.
    if (entry.is_string()) entry = nlohmann::json{{entry.get<std::string>(), nlohmann::json::object()}};
    return &entry.begin().value();
}

bool AssetOverride::Apply(nlohmann::json& document, const std::string& defaultName, std::string& error) const {
    std::string rest;
    nlohmann::json* object = FindObject(document, defaultName, rest, error);
    if (!object) return false;
    // A template's root may leave its name to the template's.
    const std::string where = object == &document && !document.contains("name") ? defaultName : NameOf(*object);
    nlohmann::json* at = FindFields(*object, where, rest, error);
    if (!at) return false;
    // Missing steps are made; the loader then checks the whole field as it checks the file's own.
    for (size_t i = 0; i < _field.size(); ++i) {
        // A null is an entry just created, here or in FindFields. For hardSettings.Chance with no
        // hardSettings yet, the first round creates it as null and the second makes it an object.
        if (at->is_null()) *at = nlohmann::json::object();
        if (!at->is_object()) {
            error = i == 0 ? "the component's fields are not an object"
                           : fmt::format("\"{}\" holds no fields", _field[i - 1].key);
            return false;
        }
        at = &(*at)[_field[i].key];
        // Lists are not extended: with two items, [2] is refused, and so is an index on a field
        // that was missing.
        if (_field[i].index) {
            if (!at->is_array() || *_field[i].index >= at->size()) {
                error = fmt::format("\"{}\" has no item {}", _field[i].key, *_field[i].index);
                return false;
            }
            at = &(*at)[*_field[i].index];
        }
    }
    *at = _value;
    return true;
}

} // namespace Engine
