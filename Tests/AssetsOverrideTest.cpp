// A run's tuning override lands where its path points in a scene or template document, or is
// refused naming what it did not find.
#include "Engine/Assets/AssetOverride.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Runs a table of overrides, each applied to a small JSON document held in the test, with no files
// or Runtime needed. A case's text is parsed into an AssetOverride and applied to the parsed
// document; the result is then compared with the expected document, or the error with the expected
// message. Successful cases show where a value is written, and refused ones show which part of the
// path is named in the complaint.
struct OverrideCase {
    const char* name;
    const char* document;
    // Legal as a member name, because override is a keyword only after a member function's
    // declarator.
    const char* override;
    const char* expected; // the document afterwards, or the message when it starts with "!"
};
// Found by GoogleTest through the argument's type, so a failing case is shown by its name and not
// as raw bytes.
void PrintTo(const OverrideCase& c, std::ostream* out) { *out << c.name; }

class AssetsOverride : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(AssetsOverride, WritesTheValueOrNamesWhatIsMissing) {
    const OverrideCase& c = GetParam();
    std::string error;
    auto o = Engine::AssetOverride::Parse(c.override, error);
    json document = json::parse(c.document);
    // Apply runs only if Parse succeeded, so the error keeps the parser's message when the text
    // itself is refused. "Price" is the name given to the document, and a template's root is
    // addressed by it: Prize:price=4 is refused for that reason.
    const bool applied = o && o->Apply(document, "Price", error);
    if (c.expected[0] == '!') {
        EXPECT_FALSE(applied);
        // The + 1 skips the "!" mark; the rest must match the whole message.
        EXPECT_EQ(error, c.expected + 1);
    } else {
        ASSERT_TRUE(applied) << error;
        // Compares parsed values, so key order and spacing in the expected text do not matter.
        EXPECT_EQ(document, json::parse(c.expected));
    }
}

// Shows both forms of a component entry: an object with fields, and a bare name that must turn
// into an object before it can hold a value.
constexpr const char* price = R"({"components": [{"BuildingPrice": {"price": 14}}, "BoxCollider"]})";
constexpr const char* searcher =
    R"({"objects": [{"name": "Enemy", "children": [{"name": "Shooter", "components": [{"EnemySearcher": {"hardSettings": {"Chance": 80}}}]}]}]})";
// The first instance has no name and is found by its template's name, Launcher; L2 is found by its
// own. The two Twins make a path that cannot be decided.
constexpr const char* instances =
    R"({"objects": [{"template": "Launcher", "override": {":RocketBuilding": {"isShootReady": false}}}, {"template": "Launcher", "name": "L2"}, {"name": "Twin"}, {"name": "Twin"}]})";

// Objects inside an instance are not in the scene's document, so a value for them goes into the
// instance's "override" entry. L2/Details/Gear:Animator.enabled=false is stored on L2 under
// "Details/Gear:Animator", and a component on the instance's root gets a key with nothing before
// the colon. Values are read as JSON where they can be, as [1, 2, 3] is; a plain word such as Sand
// becomes a string.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsOverride,
    ::testing::Values(
        OverrideCase{"TemplateRootFieldByNameAlone", price, "Templates/Price.json:price=4",
                     R"({"components": [{"BuildingPrice": {"price": 4}}, "BoxCollider"]})"},
        OverrideCase{"ABareComponentGetsItsFields", price, "Templates/Price:Price:BoxCollider.size=[1, 2, 3]",
                     R"({"components": [{"BuildingPrice": {"price": 14}}, {"BoxCollider": {"size": [1, 2, 3]}}]})"},
        OverrideCase{
            "IntoARecordOfASceneObject", searcher,
            "Scenes/Match.json:Enemy/Shooter:EnemySearcher.hardSettings.Chance=70",
            R"({"objects": [{"name": "Enemy", "children": [{"name": "Shooter", "components": [{"EnemySearcher": {"hardSettings": {"Chance": 70}}}]}]}]})"},
        OverrideCase{
            "AnInstanceRootComponentJoinsItsOverride", instances,
            "Scenes/Match.json:Launcher:RocketBuilding.reloadTime=2",
            R"({"objects": [{"template": "Launcher", "override": {":RocketBuilding": {"isShootReady": false, "reloadTime": 2}}}, {"template": "Launcher", "name": "L2"}, {"name": "Twin"}, {"name": "Twin"}]})"},
        OverrideCase{
            "InsideAnInstanceItBecomesAPathOverride", instances,
            "Scenes/Match.json:L2/Details/Gear:Animator.enabled=false",
            R"({"objects": [{"template": "Launcher", "override": {":RocketBuilding": {"isShootReady": false}}}, {"template": "Launcher", "name": "L2", "override": {"Details/Gear:Animator": {"enabled": false}}}, {"name": "Twin"}, {"name": "Twin"}]})"},
        OverrideCase{"ListItemsAndPlainWordsAsStrings",
                     R"({"components": [{"MeshRenderer": {"materials": ["Sea", "Rock"]}}]})",
                     "Templates/Price.json:MeshRenderer.materials[1]=Sand",
                     R"({"components": [{"MeshRenderer": {"materials": ["Sea", "Sand"]}}]})"},
        OverrideCase{"NoSuchObject", searcher, "Scenes/Match.json:Enemy/Gun:EnemySearcher.searchRadius=1",
                     "!no object \"Gun\" in \"Enemy\""},
        OverrideCase{"TwoObjectsOfTheName", instances, "Scenes/Match.json:Twin:BoxCollider.size=1",
                     "!two objects are named \"Twin\""},
        OverrideCase{"NotTheTemplatesRoot", price, "Templates/Price.json:Prize:price=4",
                     "!the template's root is \"Price\", not \"Prize\""},
        OverrideCase{"NoComponentHasTheField", price, "Templates/Price.json:prize=4",
                     "!no component of \"Price\" has a field \"prize\""},
        OverrideCase{"AComponentTheObjectLacks", searcher, "Scenes/Match.json:Enemy:EnemySearcher.searchRadius=1",
                     "!\"Enemy\" has no component EnemySearcher"},
        OverrideCase{"InsideAnInstanceTheKindIsNamed", instances, "Scenes/Match.json:L2/Details:enabled=false",
                     "!\"Details\" is inside the template \"Launcher\": name the component, as in "
                     "...:Details:Kind.enabled"},
        OverrideCase{"AListItemBeyondTheList", R"({"components": [{"MeshRenderer": {"materials": ["Sea"]}}]})",
                     "Templates/Price.json:MeshRenderer.materials[1]=Sand", "!\"materials\" has no item 1"},
        OverrideCase{"NoValue", price, "Templates/Price.json:price",
                     "!expected PATH=VALUE, such as Templates/AbmPrice.json:price=18"},
        OverrideCase{
            "NotASceneOrTemplate", price, "Materials/Sea.json:color=1",
            "!\"Materials/Sea.json\" is not a scene or template file (Scenes/Name.json or Templates/Name.json)"},
        OverrideCase{
            "OutsideTheAssets", price, "Templates/../x.json:price=1",
            "!\"Templates/../x.json\" is not a scene or template file (Scenes/Name.json or Templates/Name.json)"},
        OverrideCase{"ASceneValueNeedsItsObject", searcher, "Scenes/Match.json:searchRadius=1",
                     "!a scene's value needs the object's path: Scenes/Name.json:Object/Path:Kind.field"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
