// A damaged match scene stops the game before anything is stored: exit 2, one message naming the
// file, and the data directory exactly as it was.
#include "App/AppMain.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(entry.path(), dir).string()] = bytes.str();
    }
    return files;
}

int RunMain(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return App::Main(int(argv.size()), argv.data());
}

// Objects inside objects, far deeper than any scene needs: the reader must refuse, not recurse.
const char* DeepScene() {
    static std::string text = [] {
        std::string open, close;
        for (int i = 0; i < 40000; ++i) {
            open += R"({"name": "n", "children": [)";
            close += "]}";
        }
        return R"({"objects": [)" + open + R"({"name": "leaf"})" + close + "]}";
    }();
    return text.c_str();
}

struct DamagedCase {
    const char* name;
    const char* matchJson;
    const char* message;
};
// Cases print by name in test names and failures, not as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class AppDamagedScene : public ::testing::TestWithParam<DamagedCase> {};

// In a window the scenes are read on a thread of their own while the window opens: the same
// exit, the same message, nothing stored.
void ExpectStopNamingTheFile(const DamagedCase& c, bool window) {
    fs::path root = fs::temp_directory_path() / ("skysalvo-damaged-" + std::string(c.name) +
                                                 (window ? "-window-" : "-") + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::path assets = root / "Assets", data = root / "data";
    fs::create_directories(assets);
    fs::copy(SKYSALVO_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    std::ofstream(assets / "Scenes" / "Match.json", std::ios::trunc) << c.matchJson;
    fs::create_directories(data);
    std::ofstream(data / "preferences.json") << R"({"level_index": 2, "nickname": "Ace"})";
    auto before = Snapshot(data);

    std::vector<std::string> args{"skysalvo", "--frames",      "30",         "--seed",     "1",
                                  "--assets", assets.string(), "--data-dir", data.string()};
    if (window) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        args.insert(args.end(), {"--mute", "--size", "180x320"});
    } else {
        args.push_back("--headless");
    }
    testing::internal::CaptureStderr();
    int code = RunMain(args);
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("Scenes/Match.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(Snapshot(data), before) << "a failed start must not touch what is stored";
    fs::remove_all(root);
}

TEST_P(AppDamagedScene, ExitsTwoNamingTheFileAndLeavesTheDataAlone) { ExpectStopNamingTheFile(GetParam(), false); }

TEST(AppDamagedSceneInAWindow, ExitsTwoNamingTheFileAndLeavesTheDataAlone) {
    ExpectStopNamingTheFile({"BadJson", "{\"objects\": [", "JSON"}, true);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, AppDamagedScene,
    ::testing::Values(
        DamagedCase{"BadJson", "{\"objects\": [", "JSON"},
        DamagedCase{"UnknownComponent", R"({"objects": [{"name": "Game", "components": ["NoSuchThing"]}]})",
                    "NoSuchThing"},
        DamagedCase{"FogStepNotAboveZero",
                    R"({"objects": [{"name": "Fog", "components": [{"FogInit": {"stepX": 0.5, "stepY": -0.5}}]}]})",
                    "Fog: FogInit.stepY: must be greater than 0"},
        DamagedCase{"NumberBeyondADouble", R"({"objects": [{"name": "Game", "position": [0, 1e400, 0]}]})",
                    "objects[0].position[1]: the number \"1e400\" is too large"},
        DamagedCase{"NestedDeeply", DeepScene(), "nested deeper than 100 levels"},
        DamagedCase{"NotFinite", R"({"objects": [{"name": "Game", "position": [0, 1e300, 0]}]})",
                    "Game: position: number out of range"},
        // Sound values, yet no match: the start-up check says so in the loader's words.
        DamagedCase{"NoMatchToPlay", R"({"objects": [{"name": "Game", "components": ["GameProcess"]}]})",
                    "Scenes/Match.json: needs exactly one PlayerBuildingInventory (the opening placement), found 0"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
