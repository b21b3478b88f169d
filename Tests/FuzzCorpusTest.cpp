// Every input kept under Tests/fuzz/<target>/ (seeds, and each input a fuzzer once broke the game
// with) goes through its target again: no crash, no exception, no sanitizer report. The game's own
// files of each kind are seeds too, read where they live rather than copied.
#include "FuzzTargets.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FuzzCorpus : public ::testing::TestWithParam<std::string> {};

// The game's own files a target reads, and the loader tests' damaged scenes, as folder and file
// ending.
std::vector<std::pair<fs::path, std::string>> ShippedSeeds(const std::string& target) {
    const fs::path assets = SKYSALVO_SOURCE_ASSETS, tests = SKYSALVO_TESTS_DIR;
    static const std::map<std::string, std::pair<fs::path, std::string>> seeds{
        {"scene", {assets / "Scenes", ".json"}},       {"template", {assets / "Templates", ".json"}},
        {"material", {assets / "Materials", ".json"}}, {"mesh", {assets / "Meshes", ".json"}},
        {"clip", {assets / "Clips", ".json"}},         {"text", {assets / "Text", ".txt"}},
        {"input-script", {tests / "data", ""}},
    };
    std::vector<std::pair<fs::path, std::string>> out{{tests / "fuzz" / target, ""}};
    if (auto it = seeds.find(target); it != seeds.end()) out.push_back(it->second);
    if (target == "input-script") out.push_back({tests.parent_path() / "docs" / "images", ".input"});
    if (target == "scene") out.push_back({tests / "data" / "assets" / "Broken" / "Scenes", ".json"});
    return out;
}

TEST_P(FuzzCorpus, EveryKeptInputIsReadSafely) {
    size_t inputs = 0;
    for (const auto& [folder, ending] : ShippedSeeds(GetParam())) {
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file() || (!ending.empty() && entry.path().extension() != ending)) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(entry.path().filename().string());
            EXPECT_NO_THROW(FuzzTargets::All().at(GetParam())(bytes));
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0u) << "a target without seeds tests nothing";
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [name, target] : FuzzTargets::All()) names.push_back(name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(Names()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

} // namespace
