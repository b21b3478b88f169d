// A report's files read back as the matches they were written from, so merged shards give the
// figures of one run; a damaged matches.json is one message naming the file and the fault.
#include "App/ReportFiles.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Gives each test its own new directory, removed afterwards with all it holds, and a sample report
// to write there.
class AppReportFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "skysalvo-report-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(dir); }

    // Two series of a 12-match report, every field of every match set to something of its own.
    static App::ReportFiles Sample() {
        App::ReportFiles r;
        r.bot = "smart";
        r.seed = 9;
        // 12 matches make a series of 8 and a series of 4. The second holds 3 matches and 1
        // undecided, which together fill its 4.
        r.plannedMatches = 12;
        r.overrides = {"Templates/AbmPrice.json:price=4"};
        for (long number : {1, 2}) {
            App::ReportFiles::Series s;
            s.number = number;
            const int count = number == 1 ? 8 : 3;
            for (int i = 0; i < count; ++i) {
                Bot::MatchStats m;
                // Matches 0, 3 and 6 of a series are losses, the others wins.
                m.result = i % 3 ? "win" : "lose";
                m.gaveUp = i == 2;
                m.level = 1 + i;
                m.difficulty = i % 3;
                m.rounds = 3 + i;
                // The long fraction shows up any rounding on the way through the file.
                m.seconds = 40.123456789 + i;
                // One entry for each round, so the length follows rounds: match 5 has 8 rounds and
                // 8 entries.
                m.gearsEarned.assign(size_t(m.rounds), {10 + i, 20});
                m.gearsSpent.assign(size_t(m.rounds), {5, 15 + i});
                m.built[Bot::MatchStats::Abm] = {i, 2};
                m.lost[Bot::MatchStats::Headquarters] = {3, i % 4};
                m.fired = {i, 7};
                m.intercepted = {1, i};
                m.landed = {i, 5};
                s.matches.push_back(m);
            }
            s.undecided = number == 2 ? 1 : 0;
            r.series.push_back(s);
        }
        return r;
    }
    fs::path dir;
};

TEST_F(AppReportFiles, WhatIsWrittenReadsBackToTheSameFigures) {
    const App::ReportFiles sample = Sample();
    std::string error;
    ASSERT_TRUE(sample.Write(dir, error)) << error;
    auto read = App::ReportFiles::Read(dir, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->ReportJson(), sample.ReportJson());
    // Only i == 2 gives up, and both series are long enough to reach it.
    EXPECT_EQ(read->ReportJson()["giveUps"]["overall"], 2); // one a series
    // Compared exactly, on 45.123456789, because the report's summed-up figures could hide a small
    // loss in a single match.
    EXPECT_EQ(read->series[0].matches[5].seconds, sample.series[0].matches[5].seconds);
    EXPECT_EQ(read->Undecided(), 1);
    // No temporary file may stay behind after a successful write.
    for (const char* name : {"report.json.tmp", "report.svg.tmp", "matches.json.tmp"})
        EXPECT_FALSE(fs::exists(dir / name)) << name;
}

TEST_F(AppReportFiles, ADamagedMatchesFileIsOneMessage) {
    std::string error;
    ASSERT_TRUE(Sample().Write(dir, error)) << error;
    const fs::path file = dir / "matches.json";
    std::ifstream in(file);
    // Parsed once, before the loop overwrites the file, so every damage starts from the sound
    // report and not from the previous damage.
    nlohmann::json j = nlohmann::json::parse(in);
    struct Damage {
        const char* what;
        std::function<void(nlohmann::json&)> apply;
        const char* message;
    };
    // The expected numbers follow from the sample. Erasing one of the second series' 3 matches
    // leaves 2, and with 1 undecided that is 3, not 4. With 8 planned matches there is room for
    // series 1 alone, hence "1 to 1".
    const std::vector<Damage> damages{
        {"a series short of matches", [](auto& d) { d["series"][1]["matches"].erase(0); },
         "series[1]: 2 matches and 1 undecided, not the series' 4"},
        {"series out of order", [](auto& d) { std::swap(d["series"][0], d["series"][1]); },
         "series[1]: number 1 does not follow 2"},
        {"a series beyond the report", [](auto& d) { d["plannedMatches"] = 8; },
         "series[1]: number 2 is not one of the report's 1 to 1"},
        {"a number of the wrong kind", [](auto& d) { d["series"][0]["matches"][0]["rounds"] = "three"; },
         "not a report's matches ("},
    };
    for (const Damage& d : damages) {
        nlohmann::json damaged = j;
        d.apply(damaged);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Read opens the file.
        std::ofstream(file) << damaged.dump();
        EXPECT_FALSE(App::ReportFiles::Read(dir, error)) << d.what;
        // rfind from position 0 can match only at the start, so this checks that the error begins
        // with the file's path and the message.
        EXPECT_EQ(error.rfind(file.string() + ": " + d.message, 0), 0u) << d.what << ": " << error;
    }
    // JSON cut off in the middle. Only the path in front is checked, as the rest of the message is
    // left open.
    std::ofstream(file) << "{\"bot\": ";
    EXPECT_FALSE(App::ReportFiles::Read(dir, error));
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
}

} // namespace
