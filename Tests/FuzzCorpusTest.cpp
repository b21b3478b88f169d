// Every input kept under Tests/fuzz/<target>/ (seeds, and each input a fuzzer once broke the game
// with) goes through its target again: no crash, no exception, no sanitizer report.
#include "FuzzTargets.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FuzzCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpus, EveryKeptInputIsReadSafely) {
    const fs::path folder = fs::path(SKYSALVO_TESTS_DIR) / "fuzz" / GetParam();
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    size_t inputs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(FuzzTargets::All().at(GetParam())(bytes));
        ++inputs;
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
