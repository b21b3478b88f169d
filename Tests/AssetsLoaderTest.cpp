// Scenes and templates read from JSON fixtures under Tests/data/assets/.
#include "Engine/Assets/AssetDocuments.h"
#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/AssetTypeRegistry.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Loads JSON fixtures through AssetLibrary and checks the objects, references, shared assets and
// error texts that come out. Small asset and component types are registered at namespace scope, so
// their JSON names are known before a test runs. Each test gets its own Runtime, made current by
// the fixture's constructor, and its own library over the Good folder. Awake calls are counted in
// that Runtime, which shows when components are really created and when they are only read. The
// failure tests build further libraries over other folders and compare whole messages.
const std::filesystem::path fixtures = std::filesystem::path(SKYSALVO_TESTS_DIR) / "data" / "assets";

// Reached through Runtime::Global, so the count belongs to one Runtime and starts from zero with
// each test's new one.
struct AwakeCount {
    int turrets = 0;
};

class LoaderPaint : public Engine::Asset {
    SKY_ASSET(LoaderPaint, Engine::Asset)
public:
    glm::vec4 color{1};
};

// Ties the folder name to the type and its reader: Load<LoaderPaint>("Blue") looks for
// LoaderPaints/Blue.json under the library's root, as the MissingPaint message shows.
const Engine::AssetTypeRegistrar paintKind{
    "LoaderPaints", LoaderPaint::StaticType(), [](const nlohmann::json& file, Engine::LoadContext& context) {
        auto paint = std::make_shared<LoaderPaint>();
        context.CheckKnownFields(file, {{"color", "color"}});
        // The field name is pushed so that a complaint from Read can say where it arose. The pop
        // has to match it, or later messages would carry a stale name.
        context.PushField("color");
        // at() throws when the key is absent, so a paint file has to state its color; the white
        // default never stands in for a missing one.
        Engine::FieldTraits<glm::vec4>::Read(file.at("color"), paint->color, context);
        context.PopField();
        return paint;
    }};

// A record inside a list, to test that references and errors work below the component's own
// fields. A bad weight in the second record is reported as LoaderTurret.slots[1].weight.
struct LoaderSlot {
    Engine::Ref<Engine::SceneObject> at;
    int weight = 0;
    template <class V>
    void Fields(V& v) {
        v("at", at);
        v("weight", weight);
    }
};

// Holds one field of each sort the loader must handle: plain numbers, references to an object, to
// a component and to a template's root, a shared asset, and a list of records.
class LoaderTurret : public Engine::Behaviour {
    SKY_COMPONENT(LoaderTurret, Engine::Behaviour)
public:
    float speed = 1;
    int ammo = 0;
    Engine::Ref<Engine::SceneObject> barrel;
    Engine::Ref<LoaderTurret> partner;
    Engine::Ref<Engine::SceneObject> shell;
    std::shared_ptr<LoaderPaint> paint;
    std::vector<LoaderSlot> slots;
    // The strings are the JSON keys, and their order is the order of the "known:" list in the
    // UnknownField message. Adding or renaming a field here changes that expected text too.
    template <class V>
    void Fields(V& v) {
        // Brings in the base class's fields, which is where "enabled" at the head of that list
        // comes from.
        Super::Fields(v);
        v("speed", speed);
        v("ammo", ammo);
        v("barrel", barrel);
        v("partner", partner);
        v("shell", shell);
        v("paint", paint);
        v("slots", slots);
    }
    // Counts only turrets that come alive in a scene, so the tests can tell a template that was
    // read from one that was instantiated.
    void Awake() override { ++Engine::Runtime::Current().Global<AwakeCount>().turrets; }
};
SKY_REGISTER_COMPONENT(LoaderTurret);

// Sits on the first root of the Arena scene and refers to objects under a later root, so it only
// works if references are resolved once the whole scene is built.
class LoaderGauge : public Engine::Behaviour {
    SKY_COMPONENT(LoaderGauge, Engine::Behaviour)
public:
    Engine::Ref<LoaderTurret> watched;
    Engine::Ref<Engine::SceneObject> label;
    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("watched", watched);
        v("label", label);
    }
    bool sawTurretAtAwake = false;
    // Records what a search finds at the moment of Awake; asking later would succeed even if the
    // roots were added one by one.
    void Awake() override { sawTurretAtAwake = Engine::FindObjectOfType<LoaderTurret>() != nullptr; }
};
SKY_REGISTER_COMPONENT(LoaderGauge);

struct LoaderLine {
    Engine::Ref<Engine::SceneObject> to;
    template <class V>
    void Fields(V& v) {
        v("to", to, Engine::Required);
    }
};

// Has a required reference both directly and inside a list record, for the two cases that leave
// one unset.
class LoaderHook : public Engine::Behaviour {
    SKY_COMPONENT(LoaderHook, Engine::Behaviour)
public:
    Engine::Ref<Engine::SceneObject> anchor;
    std::vector<LoaderLine> lines;
    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        // Required turns an unset reference into a load error. Without it the field would just
        // stay null, as partner does on the left turret.
        v("anchor", anchor, Engine::Required);
        v("lines", lines);
    }
};
SKY_REGISTER_COMPONENT(LoaderHook);

// Catches only AssetError; another exception type escapes and fails the test. The text returned
// after a successful load matches no expected message, so a load that should have failed shows up
// in the comparison.
std::string LoadError(const std::function<void()>& load) {
    try {
        load();
    } catch (const Engine::AssetError& e) {
        return e.what();
    }
    return "(loaded without an error)";
}

class AssetsLoader : public ::testing::Test {
protected:
    AssetsLoader() { runtime.MakeCurrent(); }
    // Declared before the library, so it is built first and destroyed last.
    Engine::Runtime runtime;
    Engine::AssetLibrary library{fixtures / "Good"};
};

TEST_F(AssetsLoader, SceneBuildsWithInstancesOverridesAndReferences) {
    runtime.SetSceneList(library.SceneList());
    // An assertion, not an expectation, because the next line indexes the list.
    ASSERT_EQ(runtime.SceneList().size(), 1u);
    EXPECT_EQ(runtime.SceneList()[0].name, "Arena");
    runtime.LoadSceneNow(0);
    Engine::Scene& scene = runtime.GetScene();

    ASSERT_EQ(scene.Roots().size(), 3u);
    EXPECT_EQ(scene.Roots()[0]->Name(), "Panel");
    EXPECT_FALSE(scene.Roots()[2]->ActiveSelf());
    Engine::SceneObject* left = scene.Find("Turrets/Left");
    Engine::SceneObject* right = scene.Find("Turrets/Right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(right->GetTransform().LocalPosition(), glm::vec3(3, 0, 0));
    EXPECT_NEAR(right->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(left->Layer(), 3);

    auto* leftTurret = left->GetComponent<LoaderTurret>();
    auto* rightTurret = right->GetComponent<LoaderTurret>();
    // 1.5 is the speed written in Turret.json, neither the member's default of 1 nor Right's own
    // value of 4, so both the template and the override must have been applied.
    EXPECT_FLOAT_EQ(leftTurret->speed, 1.5f);
    EXPECT_FLOAT_EQ(rightTurret->speed, 4.0f);
    EXPECT_EQ(rightTurret->partner.Get(), leftTurret);
    EXPECT_EQ(leftTurret->partner.Get(), nullptr);
    // Each instance's references point into its own copy.
    EXPECT_EQ(rightTurret->barrel.Get(), right->Child(0));
    EXPECT_EQ(leftTurret->slots.at(0).at.Get(), left->Child(0)->Child(0));
    // The same grandchild is switched off in Right and still on in Left: an override must change
    // its own instance and not the template they share.
    EXPECT_FALSE(right->Child(0)->Child(0)->ActiveSelf());
    EXPECT_TRUE(left->Child(0)->Child(0)->ActiveSelf());
    ASSERT_EQ(right->ChildCount(), 2u);
    EXPECT_EQ(right->Child(1)->GetTransform().LocalScale(), glm::vec3(2));

    auto* gauge = scene.Roots()[0]->GetComponent<LoaderGauge>();
    // The gauge's root comes before the turrets' root, so this reference points forward in the
    // file.
    EXPECT_EQ(gauge->watched.Get(), rightTurret);
    EXPECT_EQ(gauge->label.Get(), left->Child(0));
    EXPECT_TRUE(gauge->sawTurretAtAwake) << "a later root was not in the scene yet at Awake";

    auto shell = library.Load<Engine::Template>("Shell");
    // A reference to a template leads to the template's own root, which belongs to no scene, and
    // not to a copy of it.
    EXPECT_EQ(leftTurret->shell.Get(), shell->root.get());
    EXPECT_EQ(shell->root->GetScene(), nullptr);
    ASSERT_TRUE(leftTurret->paint);
    // Compares pointers, not colors: the scene and a direct load must share one asset object.
    EXPECT_EQ(leftTurret->paint, library.Load<LoaderPaint>("Red"));
    EXPECT_EQ(leftTurret->paint->color, glm::vec4(1, 0, 0, 1));

    auto* sleeper = scene.Roots()[2]->GetComponent<LoaderTurret>();
    EXPECT_EQ(sleeper->ammo, 7);
    EXPECT_FALSE(sleeper->Enabled());
    // Two is Left plus Right. The third turret was created and its fields were read, but it must
    // not get its Awake.
    EXPECT_EQ(runtime.Global<AwakeCount>().turrets, 2); // the sleeper's object is inactive
}

TEST_F(AssetsLoader, EveryLoadOfASceneStartsFromTheFile) {
    runtime.SetSceneList(library.SceneList());
    runtime.LoadSceneNow(0);
    Engine::SceneObject* right = runtime.GetScene().Find("Turrets/Right");
    // Spoils the live objects, so that a second load which reused them or had written back into
    // the asset would show 99 or a null partner.
    right->GetComponent<LoaderTurret>()->speed = 99;
    right->GetComponent<LoaderTurret>()->partner = nullptr;
    library.SetRoot(fixtures / "Broken"); // the library forgets the files; the scene keeps what it names
    runtime.LoadSceneNow(0);
    // Looked up again because the reload replaces the scene's objects; the earlier pointer must
    // not be used from here on.
    Engine::SceneObject* again = runtime.GetScene().Find("Turrets/Right");
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->GetComponent<LoaderTurret>()->speed, 4.0f);
    EXPECT_EQ(again->GetComponent<LoaderTurret>()->partner.Get(),
              runtime.GetScene().Find("Turrets/Left")->GetComponent<LoaderTurret>());
    EXPECT_EQ(runtime.GetScene().Roots().size(), 3u);
    // SetRoot made the library drop its templates, so Shell is still here only because the scene's
    // own data keeps it alive.
    ASSERT_TRUE(again->GetComponent<LoaderTurret>()->shell);
    EXPECT_EQ(again->GetComponent<LoaderTurret>()->shell->Name(), "Shell");
}

TEST_F(AssetsLoader, TemplateInstancesRemapInsideReferencesAndKeepOutsideOnes) {
    auto turret = library.Load<Engine::Template>("Turret");
    EXPECT_EQ(library.Load<Engine::Template>("Turret"), turret); // kept, not read again
    EXPECT_EQ(runtime.Global<AwakeCount>().turrets, 0);          // template components are never created

    // glm::quat takes w first, so 1, 0, 0, 0 is no rotation.
    Engine::SceneObject* copy = Engine::Instantiate(*turret->root, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(runtime.Global<AwakeCount>().turrets, 1);
    auto* original = turret->root->GetComponent<LoaderTurret>();
    auto* copied = copy->GetComponent<LoaderTurret>();
    // Checked after the copy was made, to show that remapping changed the copy's references and
    // left the template's alone.
    EXPECT_EQ(original->barrel.Get(), turret->root->Child(0));
    EXPECT_EQ(copied->barrel.Get(), copy->Child(0));
    EXPECT_EQ(copied->slots.at(0).at.Get(), copy->Child(0)->Child(0));
    EXPECT_EQ(copied->slots.at(0).weight, 2);
    // Shell lies outside the copied tree, so the reference is kept as it is and still leads to the
    // template.
    EXPECT_EQ(copied->shell.Get(), library.Load<Engine::Template>("Shell")->root.get());
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(5, 0, 0));
}

// A report's series share the parsed files. What one series overrides stays its own, a file
// changed on disk is read afresh, and a document handed out twice is the one parse.
TEST_F(AssetsLoader, LibrariesSharingParsedFilesKeepTheirOverridesAndSeeChangedFiles) {
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "shared-documents";
    // Clears what a broken-off run may have left, since copy reports an error for files that
    // already exist. The test works on a copy because it edits Turret.json further down.
    std::filesystem::remove_all(root);
    std::filesystem::copy(fixtures / "Good", root, std::filesystem::copy_options::recursive);
    const auto documents = std::make_shared<Engine::AssetDocuments>();
    // Builds a new library on each call, so the shared documents are the only thing carried from
    // one call to the next.
    auto speedIn = [&](std::vector<std::string> overrides) {
        Engine::AssetLibrary own(root);
        own.ShareDocuments(documents);
        std::vector<Engine::AssetOverride> parsed;
        for (const std::string& text : overrides) {
            std::string error;
            parsed.push_back(*Engine::AssetOverride::Parse(text, error));
        }
        // The overrides have to be in place before Load, which is where the speed is read.
        if (!parsed.empty()) own.SetOverrides(std::move(parsed));
        return own.Load<Engine::Template>("Turret")->root->GetComponent<LoaderTurret>()->speed;
    };
    EXPECT_FLOAT_EQ(speedIn({}), 1.5f);
    EXPECT_FLOAT_EQ(speedIn({"Templates/Turret.json:speed=9"}), 9.0f);
    EXPECT_FLOAT_EQ(speedIn({}), 1.5f) << "an override reached the shared document";

    std::string problem;
    const std::string path = (root / "Templates" / "Shell.json").string();
    auto text = [&] {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Equal pointers mean the second call returned the first parse; two separate parses of the
    // same text would differ here.
    EXPECT_EQ(documents->Parse(path, text(), problem), documents->Parse(path, text(), problem));
    {
        std::ifstream in(root / "Templates" / "Turret.json");
        std::string turret(std::istreambuf_iterator<char>(in), {});
        // Swaps three characters for three, so the file keeps its length and the change cannot be
        // noticed by size alone.
        turret.replace(turret.find("1.5"), 3, "2.5");
        // The stream is a temporary that closes at the end of the statement, so the new text is on
        // disk before the next load.
        std::ofstream(root / "Templates" / "Turret.json") << turret;
    }
    EXPECT_FLOAT_EQ(speedIn({}), 2.5f) << "a changed file was not read again";
    // This path has parsed well before, yet bad text must give null and a message, not the older
    // document.
    EXPECT_EQ(documents->Parse(path, "{", problem), nullptr);
    EXPECT_FALSE(problem.empty());
}

// In the broken-file test the first field is a scene's name; in the scene list test it is the name
// of a fixture folder.
struct BrokenCase {
    const char* scene;
    const char* message;
};

// A message reads file, object path, component and field, then the problem. The file is the one at
// fault, so a scene that uses a bad template is reported under Broken/Templates. Paths start at
// the library's root folder, whatever directory the tests run from.
TEST_F(AssetsLoader, BrokenFilesStopTheLoadWithOneMessage) {
    const BrokenCase cases[] = {
        {"UnknownComponent", "Broken/Scenes/UnknownComponent.json: Base/Gun: unknown component \"LoaderTurrett\""},
        {"UnknownField", "Broken/Scenes/UnknownField.json: Base: LoaderTurret.sped: unknown field (known: enabled, "
                         "speed, ammo, barrel, partner, shell, paint, slots)"},
        {"WrongType", "Broken/Scenes/WrongType.json: Base: LoaderTurret.ammo: expected a whole number"},
        {"WrongTypeInRecord",
         "Broken/Scenes/WrongTypeInRecord.json: Base: LoaderTurret.slots[1].weight: expected a whole number"},
        {"BrokenPath", "Broken/Scenes/BrokenPath.json: Base: LoaderTurret.partner: broken reference \"Base/Gum\": "
                       "\"Base\" has no object \"Gum\""},
        {"NoComponentThere", "Broken/Scenes/NoComponentThere.json: Base: LoaderTurret.partner: broken reference "
                             "\"Base/Gun\": \"Gun\" has no LoaderTurret"},
        {"ComponentForObject", "Broken/Scenes/ComponentForObject.json: Base: LoaderTurret.barrel: the field holds an "
                               "object, not a component"},
        {"AmbiguousPath", "Broken/Scenes/AmbiguousPath.json: Base: LoaderTurret.barrel: broken reference "
                          "\"Base/Gun\": \"Base\" has 2 objects named \"Gun\""},
        {"MissingTemplate", "Broken/Scenes/MissingTemplate.json: Base/Tower: template: no template \"Nothing\" "
                            "(Broken/Templates/Nothing.json does not exist)"},
        {"MissingTemplateRef", "Broken/Scenes/MissingTemplateRef.json: Base: LoaderTurret.shell: no template "
                               "\"Nothing\" (Broken/Templates/Nothing.json does not exist)"},
        {"MissingPaint", "Broken/Scenes/MissingPaint.json: Base: LoaderTurret.paint: no loader paint \"Blue\" "
                         "(Broken/LoaderPaints/Blue.json does not exist)"},
        {"BadAssetName", "Broken/Scenes/BadAssetName.json: Base: LoaderTurret.paint: \"../Good/LoaderPaints/Red\" "
                         "is not an asset name"},
        {"BadJson", "Broken/Scenes/BadJson.json: bad JSON: line 3, column 1: syntax error while parsing object key "
                    "- unexpected '}'; expected string literal"},
        {"BrokenTemplate", "Broken/Templates/BadTemplate.json: BadTemplate: LoaderTurret.speed: expected a number"},
        {"TemplateLoop", "Broken/Templates/Loop.json: Loop/Loop: template: template \"Loop\" would contain itself "
                         "(Loop > Loop)"},
        {"UnknownKey", "Broken/Scenes/UnknownKey.json: Base: postion: unknown key"},
        {"BadLayer", "Broken/Scenes/BadLayer.json: Base: layer: expected a layer from 0 to 31"},
        {"BadPosition", "Broken/Scenes/BadPosition.json: Base: position: expected an array of 3 numbers"},
        {"HugeScale", "Broken/Scenes/HugeScale.json: Base: scale: number out of range"},
        {"NulByte", "Broken/Scenes/NulByte.json: bad JSON: line 2: a NUL byte, which JSON text never holds"},
        {"OverrideMissingChild", "Broken/Scenes/OverrideMissingChild.json: Base/Gun: override \"Muzzle:LoaderTurret\": "
                                 "\"Gun\" has no object \"Muzzle\""},
        {"NoName", "Broken/Scenes/NoName.json: Base: children[0]: an object needs a \"name\""},
        {"RequiredUnset",
         "Broken/Scenes/RequiredUnset.json: Base/Gun: LoaderHook.anchor: a required reference, not set"},
        {"RequiredNullInRecord",
         "Broken/Scenes/RequiredNullInRecord.json: Base: LoaderHook.lines[1].to: a required reference, not set"},
    };
    for (const BrokenCase& c : cases) {
        // A new library for each case, so that nothing read for one can affect the next.
        Engine::AssetLibrary broken(fixtures / "Broken");
        EXPECT_EQ(LoadError([&] { broken.Load<Engine::SceneAsset>(c.scene); }), c.message) << c.scene;
        // Nothing of a failed file is kept: asking again fails the same way.
        EXPECT_EQ(LoadError([&] { broken.Load<Engine::SceneAsset>(c.scene); }), c.message) << c.scene;
    }
    // The failed loads must leave no half-built objects in the scene and must not have woken a
    // turret.
    EXPECT_EQ(runtime.GetScene().ObjectCount(), 0u);
    EXPECT_EQ(runtime.Global<AwakeCount>().turrets, 0);
}

TEST_F(AssetsLoader, SceneListMustNameExistingScenes) {
    const BrokenCase cases[] = {
        {"EmptyList", "EmptyList/scenes.json: the scene list is empty (the match scene comes first)"},
        {"MissingScene",
         "MissingScene/scenes.json: [0]: no scene \"Nowhere\" (MissingScene/Scenes/Nowhere.json does not exist)"},
        {"Broken", "Broken/scenes.json: does not exist (it lists the scenes, the match scene first)"},
    };
    for (const BrokenCase& c : cases) {
        Engine::AssetLibrary lists(fixtures / c.scene);
        EXPECT_EQ(LoadError([&] { lists.SceneList(); }), c.message) << c.scene;
    }
}

} // namespace
