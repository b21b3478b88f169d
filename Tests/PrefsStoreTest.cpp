/*
 * Checks that preferences survive saving and reopening, and that a missing, damaged or
 * half-written file neither stops the store nor is silently lost. Each test gets its own runtime,
 * captured log and temporary folder from PrefsTest. It puts files in place, opens a store on them,
 * and compares the values, the files left on disk and the log lines. Reopen uses a separate store,
 * so what it finds has come through the disk and not from the memory of the store that saved it.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/PreferenceStore.h"
#include <climits>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using Engine::PreferenceStore;

namespace {

// Reads in binary so that files can be compared byte for byte. A file that can't be opened gives
// an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so the file is flushed and closed before the function returns.
// Earlier contents are replaced.
void WriteAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A runtime with a captured log and a fresh data folder.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.MakeCurrent();
        rt.log.Capture(true);
        // mkdtemp writes the folder's final name over the six X's, so it needs a writable buffer
        // and not a constant string.
        std::string pattern = (fs::temp_directory_path() / "skysalvo-prefs-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        file = dir / "preferences.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    // What a second launch of the game would see.
    PreferenceStore Reopen() {
        // Opening is more than reading: it can move a damaged file aside and write to the log, so
        // a call may change what later checks see.
        PreferenceStore store;
        store.Open(file);
        return store;
    }
    // A good file holding level_index = 4 and nickname = "Ace", as written by the store.
    std::string GoodFile() {
        // Written under another name, so preferences.json is untouched, but scratch.json stays in
        // the test's folder.
        PreferenceStore store;
        store.Open(dir / "scratch.json");
        store.SetInt("level_index", 4);
        store.SetString("nickname", "Ace");
        EXPECT_TRUE(store.Save());
        return ReadAll(dir / "scratch.json");
    }
    // Matches by substring, so a line about preferences.json.bak also counts as mentioning
    // preferences.json.
    std::vector<std::string> LinesMentioning(const fs::path& p) {
        std::vector<std::string> out;
        for (auto& line : rt.log.Captured())
            if (line.find(p.string()) != std::string::npos) out.push_back(line);
        return out;
    }

    Engine::Runtime rt;
    fs::path dir;
    fs::path file;
};

TEST_F(PrefsTest, SaveAndLoadRoundTrip) {
    auto& prefs = PreferenceStore::Current();
    prefs.Open(file);
    prefs.SetInt("level_index", 7);
    prefs.SetInt("low", INT_MIN);
    prefs.SetInt("high", INT_MAX);
    // Outer spaces, letters beyond ASCII, quotes and a line break must all come back unchanged,
    // neither trimmed nor left unescaped.
    prefs.SetString("nickname", "  Ника \"Ace\"\n");
    prefs.SetString("flag_name", "");
    ASSERT_TRUE(prefs.Save());

    PreferenceStore again = Reopen();
    EXPECT_EQ(again.GetInt("level_index", -1), 7);
    EXPECT_EQ(again.GetInt("low"), INT_MIN);
    EXPECT_EQ(again.GetInt("high"), INT_MAX);
    EXPECT_EQ(again.GetString("nickname", "PLAYER"), "  Ника \"Ace\"\n");
    // GetString alone can't tell a stored empty text from a default, so HasKey shows that the key
    // is really there.
    EXPECT_TRUE(again.HasKey("flag_name"));
    EXPECT_EQ(again.GetString("flag_name", "x"), "");
    // A key holds one kind of value; asking for the other kind gives the default.
    EXPECT_EQ(again.GetInt("nickname", 5), 5);
    EXPECT_EQ(again.GetString("level_index", "none"), "none");
    EXPECT_FALSE(again.HasKey("vibration"));
    EXPECT_EQ(again.GetInt("vibration", 1), 1);
    // Asking for a missing key or the wrong kind of value is ordinary use and must log nothing.
    EXPECT_TRUE(rt.log.Captured().empty());

    again.DeleteKey("level_index");
    again.SetInt("nickname", 3); // replaces the text
    ASSERT_TRUE(again.Save());
    PreferenceStore third = Reopen();
    EXPECT_FALSE(third.HasKey("level_index"));
    EXPECT_EQ(third.GetInt("nickname"), 3);
    // After this save the backup still holds nickname = 3 from the save before. An emptied file
    // must count as good, or the old value would come back from the backup.
    third.DeleteAll();
    ASSERT_TRUE(third.Save());
    EXPECT_FALSE(Reopen().HasKey("nickname"));
}

TEST_F(PrefsTest, EachSaveKeepsThePreviousFileAsBackup) {
    auto& prefs = PreferenceStore::Current();
    prefs.Open(file);
    prefs.SetInt("NextCallCount", 1);
    ASSERT_TRUE(prefs.Save());
    const std::string first = ReadAll(file);
    prefs.SetInt("NextCallCount", 0);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadAll(dir / "preferences.json.bak"), first);
    // The default of 9 differs from both saved values, so a lost key can't pass for the newer 0 or
    // the older 1.
    EXPECT_EQ(Reopen().GetInt("NextCallCount", 9), 0);
    EXPECT_FALSE(fs::exists(dir / "preferences.json.tmp"));
}

TEST_F(PrefsTest, WithoutAFileTheStoreLivesInMemory) {
    auto& prefs = PreferenceStore::Current();
    // Open is never called here, so Save succeeds without having anywhere to write.
    prefs.SetInt("level_index", 2);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("level_index"), 2);
    EXPECT_FALSE(prefs.File().has_value());
    EXPECT_TRUE(fs::is_empty(dir));
}

// A crash after the new file was written but before it was renamed leaves a stray temp file;
// the file that was there before is what counts.
TEST_F(PrefsTest, CrashBeforeRenameKeepsTheOldFile) {
    WriteAll(file, GoodFile());
    // Cut off in the middle of a key, and with 9 where the real file has 4, so reading the wrong
    // file would show in the value.
    WriteAll(dir / "preferences.json.tmp", "{\n  \"level_index\": 9,\n  \"nick");
    PreferenceStore prefs = Reopen();
    EXPECT_EQ(prefs.GetInt("level_index"), 4);
    EXPECT_TRUE(rt.log.Captured().empty());

    prefs.SetInt("level_index", 5);
    ASSERT_TRUE(prefs.Save());
    // The stray temp file must not get in the way of the next save, and must be gone after it.
    EXPECT_FALSE(fs::exists(dir / "preferences.json.tmp"));
    EXPECT_EQ(Reopen().GetInt("level_index"), 5);
    EXPECT_EQ(Reopen().GetString("nickname"), "Ace");
}

TEST_F(PrefsTest, MissingFileIsRestoredFromTheBackup) {
    const std::string good = GoodFile();
    WriteAll(dir / "preferences.json.bak", good);
    PreferenceStore prefs = Reopen();
    EXPECT_EQ(prefs.GetInt("level_index"), 4);
    EXPECT_EQ(prefs.GetString("nickname"), "Ace");
    ASSERT_EQ(LinesMentioning(file).size(), 1u);
    // Together with the check above: the restore is reported once, by a line naming the main file,
    // and nothing else is logged.
    EXPECT_EQ(rt.log.Captured().size(), 1u);

    // Saving writes the main file again and leaves the backup as it was.
    prefs.SetInt("vibration", 0);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadAll(dir / "preferences.json.bak"), good);
    EXPECT_EQ(Reopen().GetInt("vibration", 1), 0);
    EXPECT_EQ(Reopen().GetInt("level_index"), 4);
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores. The contents are a std::string because they may hold zero bytes.
struct DamagedPrefsCase {
    const char* name;
    std::string contents;
};
// Cases print by name in test names and failures, not as raw bytes.
void PrintTo(const DamagedPrefsCase& c, std::ostream* out) { *out << c.name; }

class PrefsDamagedTest : public PrefsTest, public ::testing::WithParamInterface<DamagedPrefsCase> {};

TEST_P(PrefsDamagedTest, DamagedFileIsKeptAsideAndNeverOverwritten) {
    const std::string damaged = GetParam().contents;
    for (bool withBackup : {false, true}) {
        SCOPED_TRACE(withBackup ? "with a good backup" : "without a backup");
        // SetUp runs once for both passes, so the folder and the log are cleared by hand.
        // Otherwise files kept aside in the first pass would be found in the second.
        fs::remove_all(dir);
        fs::create_directories(dir);
        rt.log.ClearCaptured();
        const std::string good = GoodFile();
        WriteAll(file, damaged);
        if (withBackup) WriteAll(dir / "preferences.json.bak", good);

        PreferenceStore prefs = Reopen();
        // Damage rejects the whole file: where a case still has a readable nickname, it is not
        // used either. Values come from the backup or, without one, from the caller's defaults.
        EXPECT_EQ(prefs.GetInt("level_index", -1), withBackup ? 4 : -1);
        EXPECT_EQ(prefs.GetString("nickname", "PLAYER"), withBackup ? "Ace" : "PLAYER");
        // One line, naming the file.
        ASSERT_EQ(rt.log.Captured().size(), 1u);
        EXPECT_NE(rt.log.Captured()[0].find(file.string()), std::string::npos);
        EXPECT_EQ(ReadAll(dir / "preferences.json.damaged"), damaged);

        // The save after the damage is the risky one: it must not turn the damaged contents into
        // the backup or touch the copy kept aside.
        prefs.SetInt("level_index", 6);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(ReadAll(dir / "preferences.json.damaged"), damaged);
        if (withBackup) {
            EXPECT_EQ(ReadAll(dir / "preferences.json.bak"), good);
        }
        EXPECT_EQ(Reopen().GetInt("level_index"), 6);
    }
}

// The garbage case passes its length of 11 because a plain C string would end at the first zero
// byte. 9999999999 is above the int limit of 2147483647, and 18446744073709551615 is the largest
// unsigned 64-bit number, which would turn into -1 if simply cut down to an int. 1e400 is past the
// largest double, about 1.8e308. The 50000 nested brackets are balanced, but a parser that
// recurses once per level could run out of stack.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsDamagedTest,
    ::testing::Values(DamagedPrefsCase{"truncated", "{\n  \"level_index\": 4,\n  \"nick"},
                      DamagedPrefsCase{"empty", std::string()},
                      DamagedPrefsCase{"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11)},
                      DamagedPrefsCase{"not_an_object", "[1, 2, 3]\n"},
                      DamagedPrefsCase{"wrong_value_kind", "{\"level_index\": 2.5, \"nickname\": \"Ace\"}\n"},
                      DamagedPrefsCase{"out_of_range", "{\"level_index\": 9999999999}\n"},
                      DamagedPrefsCase{"out_of_range_unsigned", "{\"level_index\": 18446744073709551615}\n"},
                      DamagedPrefsCase{"beyond_a_double", "{\"level_index\": 1e400, \"nickname\": \"Ace\"}\n"},
                      DamagedPrefsCase{"nested_deeply", std::string(50000, '[') + std::string(50000, ']')}),
    [](const auto& info) { return std::string(info.param.name); });

// Editors on some systems start a UTF-8 file with a byte-order mark; it is no damage.
TEST_F(PrefsTest, ByteOrderMarkIsAccepted) {
    WriteAll(file, "\xEF\xBB\xBF" + GoodFile());
    PreferenceStore prefs = Reopen();
    EXPECT_EQ(prefs.GetInt("level_index"), 4);
    EXPECT_EQ(prefs.GetString("nickname"), "Ace");
    EXPECT_TRUE(rt.log.Captured().empty());
    EXPECT_FALSE(fs::exists(dir / "preferences.json.damaged"));
}

TEST_F(PrefsTest, SecondDamagedFileDoesNotReplaceTheFirstOneKeptAside) {
    WriteAll(file, "first garbage");
    // The returned store is dropped, since only what opening does to the files matters here. The
    // second file gets a numbered name because the first one is taken.
    Reopen();
    WriteAll(file, "second garbage");
    Reopen();
    EXPECT_EQ(ReadAll(dir / "preferences.json.damaged"), "first garbage");
    EXPECT_EQ(ReadAll(dir / "preferences.json.damaged.1"), "second garbage");
}

TEST_F(PrefsTest, DamagedBackupIsKeptAsideToo) {
    WriteAll(dir / "preferences.json.bak", "{\"level_index\": ");
    PreferenceStore prefs = Reopen();
    EXPECT_FALSE(prefs.HasKey("level_index"));
    // With no main file and an unreadable backup the store starts empty, and the single line names
    // the backup.
    ASSERT_EQ(rt.log.Captured().size(), 1u);
    EXPECT_NE(rt.log.Captured()[0].find("preferences.json.bak"), std::string::npos);
    EXPECT_EQ(ReadAll(dir / "preferences.json.bak.damaged"), "{\"level_index\": ");
}

TEST_F(PrefsTest, FailedSaveSaysWhyAndKeepsTheValues) {
    // A regular file in the folder's place makes the save fail for any user, while a permission
    // bit would not stop root.
    WriteAll(dir / "blocker", "a file where the folder should be");
    auto& prefs = PreferenceStore::Current();
    prefs.Open(dir / "blocker" / "preferences.json");
    prefs.SetInt("level_index", 3);
    EXPECT_FALSE(prefs.Save());
    // Exactly one line for Open and Save together, and the value set in between stays in memory.
    ASSERT_EQ(rt.log.Captured().size(), 1u);
    EXPECT_NE(rt.log.Captured()[0].find("blocker"), std::string::npos);
    EXPECT_EQ(prefs.GetInt("level_index"), 3);
    EXPECT_EQ(ReadAll(dir / "blocker"), "a file where the folder should be");
}

// A pipe would block the start for ever; it is left alone, unread and never replaced.
TEST_F(PrefsTest, PipeInPlaceOfTheFileIsNotReadNorReplaced) {
    // Opening a pipe for reading waits until someone writes to it, so the store has to check the
    // file's type before it opens the file.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    auto& prefs = PreferenceStore::Current();
    prefs.Open(file);
    prefs.SetInt("level_index", 3);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(fs::is_fifo(file));
    // At least one line, as both Open and Save may report the pipe; the first must give the
    // reason.
    ASSERT_GE(rt.log.Captured().size(), 1u);
    EXPECT_NE(rt.log.Captured()[0].find("not a regular file"), std::string::npos) << rt.log.Captured()[0];
}

} // namespace
