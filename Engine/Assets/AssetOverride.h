#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// One tuning value of a scene or template changed for a run, without touching the file: the value
// is written into the file's document before the loader reads it, so it meets every check and
// message the file's own values do.
//
//   Templates/AbmPrice.json:price=18                        a field of the template's root
//   Templates/AbmPrice.json:BuildingPrice.price=18          ... naming its component
//   Scenes/Match.json:Enemy Shooter:EnemySearcher.hardSettings.Chance=70
//                                                           an object path, then Kind.field.key
//   Scenes/Match.json:Canvas/BuildPanel/Abm/Price:BuildingPrice.price=18
//                                                           into a template instance (an override of it)
//
// The object path is names from the file's top level, as references are (in a template the root's
// name first); list items are `field[2]`. The kind may be left out when exactly one component of
// the object, as the file writes it, has the field. The value is JSON (18, 0.9, true, [1, 2, 0]);
// anything that is not JSON is taken as a string. The path holds no "=".
class AssetOverride {
public:
    static std::optional<AssetOverride> Parse(const std::string& text, std::string& error);

    const std::string& Text() const { return _text; }
    // Relative to the assets root: "Templates/AbmPrice.json".
    const std::filesystem::path& File() const { return _file; }
    // Writes the value into the document of File(); false with `error` when the path names nothing
    // there. `defaultName` names a template's root that the file leaves unnamed.
    bool Apply(nlohmann::json& document, const std::string& defaultName, std::string& error) const;

private:
    struct Step {
        std::string key;
        std::optional<size_t> index;
    };
    nlohmann::json* FindObject(nlohmann::json& document, const std::string& defaultName, std::string& rest,
                               std::string& error) const;
    nlohmann::json* FindFields(nlohmann::json& object, const std::string& where, const std::string& rest,
                               std::string& error) const;

    std::string _text;
    std::filesystem::path _file;
    bool _scene = false;
    std::vector<std::string> _object;
    std::string _kind;
    std::vector<Step> _field;
    nlohmann::json _value;
};

} // namespace Engine
