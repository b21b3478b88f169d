// Tuning values that no sound game can use are refused when read, naming file, object and field.
#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Core/Runtime.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Writes a one-object scene around each table entry, loads it through AssetLibrary and checks that
// unusable component values are refused with the right field named. Each case gets its own Runtime
// and temporary folder, made in SetUp and deleted in TearDown. The component text is pasted into
// the JSON unchanged, so an entry must be one complete element of the "components" list.
struct ValueCase {
    const char* component; // one entry of a "components" list
    const char* message;   // "" when the values are sound
};
// Cases print by name in test names and failures, not as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.component; }

class AssetsValueChecks : public ::testing::TestWithParam<ValueCase> {
protected:
    void SetUp() override {
        runtime.MakeCurrent();
        // Has to be a writable string: mkdtemp replaces the six X characters in place and creates
        // the folder, so runs at the same time do not share one.
        std::string pattern = (fs::temp_directory_path() / "skysalvo-values-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // The scene file is written with a plain ofstream, which does not create missing folders.
        fs::create_directories(root / "Scenes");
    }
    void TearDown() override { fs::remove_all(root); }
    Engine::Runtime runtime;
    fs::path root;
};

TEST_P(AssetsValueChecks, UnplayableValuesAreRefused) {
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // library reads it.
    std::ofstream(root / "Scenes" / "Probe.json")
        << R"({"objects": [{"name": "Probe", "components": [)" << GetParam().component << "]}]}";
    Engine::AssetLibrary library(root);
    // Stays empty when the load succeeds, which is what a case with an empty message expects.
    std::string error;
    try {
        library.Load<Engine::SceneAsset>("Probe");
    } catch (const Engine::AssetError& e) {
        error = e.what();
    }
    // For refused values the expected text is only searched for, behind the file and the object
    // "Probe". An entry may therefore stop at the field name, as "Text.fontSize" does, or go on
    // into the wording.
    if (*GetParam().message == 0) EXPECT_EQ(error, "");
    else
        EXPECT_NE(error.find(std::string("Scenes/Probe.json: Probe: ") + GetParam().message), std::string::npos)
            << error;
}

// Some limits depend on another field. A near plane of -10 passes in the first case, but 0 is
// refused once orthographic is false. Where two fields disagree the later one is named: delayMin 4
// with delayMax 3 is reported at delayMax. With both a huge maxParticles and a rate of 1e30, the
// expected complaint is about rate.
INSTANTIATE_TEST_SUITE_P(
    Components, AssetsValueChecks,
    ::testing::Values(
        ValueCase{R"({"Camera": {"orthographicSize": 6, "nearClipPlane": -10, "farClipPlane": 40}})", ""},
        ValueCase{R"({"Camera": {"orthographicSize": 0}})", "Camera.orthographicSize: expected a size above 0"},
        ValueCase{R"({"Camera": {"nearClipPlane": 50, "farClipPlane": 10}})",
                  "Camera.farClipPlane: expected a far plane beyond the near plane"},
        ValueCase{R"({"Camera": {"orthographic": false, "nearClipPlane": 0}})", "Camera.nearClipPlane"},
        ValueCase{R"({"Camera": {"orthographic": false, "fieldOfView": 180}})", "Camera.fieldOfView"},
        ValueCase{R"({"Canvas": {"referenceResolution": [0, 1280]}})", "Canvas.referenceResolution"},
        ValueCase{R"({"Canvas": {"matchWidthOrHeight": 2}})", "Canvas.matchWidthOrHeight"},
        ValueCase{R"({"Text": {"fontSize": 0}})", "Text.fontSize"},
        ValueCase{R"({"ParticleSystem": {"lifetime": 0}})", "ParticleSystem.lifetime"},
        ValueCase{R"({"ParticleSystem": {"burstCount": -3}})", "ParticleSystem.burstCount"},
        ValueCase{R"({"ParticleSystem": {"maxParticles": 2000000000, "rate": 1e30}})", "ParticleSystem.rate"},
        ValueCase{R"({"ParticleSystem": {"maxParticles": 2000000000}})",
                  "ParticleSystem.maxParticles: expected 0 to 100000"},
        ValueCase{R"({"UiGrid": {"cellSize": [0, 100]}})", "UiGrid.cellSize"},
        ValueCase{R"({"WaitOpponentPanel": {"delayMin": -1}})", "WaitOpponentPanel.delayMin"},
        ValueCase{R"({"WaitOpponentPanel": {"delayMin": 4, "delayMax": 3}})", "WaitOpponentPanel.delayMax"},
        ValueCase{R"({"WaitingOpponentUi": {"delay": 0}})", "WaitingOpponentUi.delay"},
        ValueCase{R"({"WaitingOpponentUi": {"shuffle": 0}})", "WaitingOpponentUi.shuffle"},
        ValueCase{R"({"Text": {"fontSize": 20, "minFontSize": 30}})", "Text.minFontSize"},
        ValueCase{R"({"VsPanel": {"waiting": -2}})", "VsPanel.waiting"},
        ValueCase{R"({"WinPanel": {"duration": -1}})", "WinPanel.duration"},
        ValueCase{R"({"RocketBang": {"bangRadius": -1}})", "RocketBang.bangRadius: expected a radius above 0"},
        ValueCase{R"({"LosePanel": {"duration": -1}})", "LosePanel.duration"},
        ValueCase{R"({"BaseResources": {"initRocketsCount": -1}})",
                  "BaseResources.initRocketsCount: expected 0 or more"},
        ValueCase{R"({"PlayerBuildingInventory": {"initHeadquartersCount": -3}})",
                  "PlayerBuildingInventory.initHeadquartersCount"}));

} // namespace
