// The shown texts by key: the shipped tables, the English fallback, damaged tables, and which
// language a start shows (the launch's, the stored choice, the system's).
#include "Engine/Resources/Translations.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Device.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Services/LocalServices.h"
#include "Engine/Ui/Text.h"
#include "Game/Settings/LanguageSetting.h"
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error. The JSON parser then throws on
// it, while a plain text search just finds nothing.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every "key" of a Text in the scenes and templates.
void CollectKeys(const nlohmann::json& node, std::set<std::string>& keys) {
    if (node.is_object()) {
        // Only a key inside an object named "Text" counts; other members called "key" are ignored.
        // The recursion goes on below in either case, so texts in nested objects are found too.
        if (node.contains("Text") && node["Text"].is_object() && node["Text"].contains("key"))
            keys.insert(node["Text"]["key"].get<std::string>());
        for (const auto& [name, child] : node.items()) CollectKeys(child, keys);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectKeys(child, keys);
    }
}

std::set<std::string> KeysOfTheAssets() {
    std::set<std::string> keys;
    // Every entry of both folders is parsed as JSON, so a stray file of another kind makes the
    // parse throw and the test fail.
    for (const char* folder : {"Scenes", "Templates"})
        for (const auto& entry : fs::directory_iterator(fs::path(SKYSALVO_SOURCE_ASSETS) / folder))
            CollectKeys(nlohmann::json::parse(Read(entry.path())), keys);
    return keys;
}

// The keys the code itself looks up, written as string literals in its sources.
bool UsedByTheCode(const std::string& key) {
    // The quotes are part of the search, so "play" is not found inside "player". A key put
    // together at run time is not seen here and would be reported as shown nowhere.
    const std::string quoted = "\"" + key + "\"";
    for (const char* folder : {"Engine", "Platform", "Game", "App"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(SKYSALVO_TESTS_DIR) / ".." / folder))
            if (entry.is_regular_file() && Read(entry.path()).find(quoted) != std::string::npos) return true;
    return false;
}

// Returns a set, so a translation may move or repeat a placeholder without a mismatch. Only
// lowercase letters between braces count: {n} is found, {N} or {n1} is not.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    static const std::regex mark(R"(\{[a-z]+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(Translations, EveryShippedTableHasTheEnglishKeysAndEveryKeyIsShown) {
    Engine::Runtime rt;
    rt.MakeCurrent();
    auto& translations = Engine::Translations::Current();
    // Tables are read directly and not through Text(), whose English fallback would hide a missing
    // key.
    const auto english = Engine::Translations::ReadTable(translations.TableFile("en"));
    const std::set<std::string> inAssets = KeysOfTheAssets();
    // Checked in both directions: a key used in the assets must have an English text, and an
    // English text must be used by an asset or by the code.
    for (const std::string& key : inAssets) EXPECT_TRUE(english.contains(key)) << key << " is in no table";
    for (const auto& [key, text] : english)
        EXPECT_TRUE(inAssets.contains(key) || UsedByTheCode(key)) << key << " is shown nowhere";

    ASSERT_GE(translations.Languages().size(), 19u);
    for (const auto& language : translations.Languages()) {
        SCOPED_TRACE(language.code);
        const auto table = Engine::Translations::ReadTable(translations.TableFile(language.code));
        for (const auto& [key, text] : english) {
            auto it = table.find(key);
            if (it == table.end()) {
                // There is no text to compare for a missing key, so the failure is noted and the
                // loop moves on; one run then lists all the gaps.
                ADD_FAILURE() << "no " << key;
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << key;
            // If English says "{n} left" and the translation has no {n}, the number would never
            // appear on screen.
            EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << key << ": a figure would go missing";
        }
        // Together with the loop above this makes both key sets equal, so a key renamed in English
        // cannot linger in another table.
        for (const auto& [key, text] : table) EXPECT_TRUE(english.contains(key)) << key << " is not an English key";
        EXPECT_NO_THROW(translations.Use(language.code));
    }
}

// Works on a small language folder of its own with three languages, so tests can damage or delete
// tables without touching the shipped ones.
class TranslationsFiles : public ::testing::Test {
protected:
    TranslationsFiles() {
        std::string pattern = (fs::temp_directory_path() / "skysalvo-languages-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::create_directories(root / "Languages");
        Write("languages.json", R"([{"code": "en", "name": "English", "system": [10]},
                                    {"code": "fr", "name": "Français", "system": [14]},
                                    {"code": "ar", "name": "العربية", "system": [1], "rightToLeft": true}])");
        Write("en.json", R"({"play": "TAP TO PLAY", "close": "CLOSE", "count": "{n} left"})");
        // "close" is absent from this table; the fallback test depends on that gap.
        Write("fr.json", R"({"play": "TOUCHEZ POUR JOUER", "count": "encore {n}"})");
        Write("ar.json", R"({"play": "المس للعب", "close": "إغلاق", "count": "{n} متبقية"})");
        runtime.MakeCurrent();
        runtime.log.Capture(true);
        // Has to follow MakeCurrent, because Translations::Current() belongs to the current
        // Runtime.
        Engine::Translations::Current().SetRoot(root);
    }
    ~TranslationsFiles() override { fs::remove_all(root); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / "Languages" / name) << text; }
    long LogLinesWith(const std::string& part) {
        const auto& lines = runtime.log.Captured();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // A start of the game on this data directory with what the command line gave.
    std::string Start(Engine::LocalServicesOptions options) {
        // A new Runtime stands for a new process. The data directory is the same for each start
        // within a test, so stored preferences carry over while nothing held in memory does.
        Engine::Runtime start;
        start.MakeCurrent();
        options.dataDirectory = root / "data";
        options.assetsRoot = root;
        Engine::LocalServices::Install(start, options);
        // Copied into a string, because the Runtime and its tables are gone once this function
        // returns.
        std::string shown = Engine::Translations::Current().Chosen().code;
        // Gives the current place back to the fixture's Runtime before the local one is destroyed;
        // later Current() calls in the test rely on it.
        runtime.MakeCurrent();
        return shown;
    }

    fs::path root;
    Engine::Runtime runtime;
};

TEST_F(TranslationsFiles, AMissingKeyShowsTheEnglishTextAndSaysSoOnce) {
    auto& translations = Engine::Translations::Current();
    translations.Use("fr");
    EXPECT_EQ(translations.Text("play"), "TOUCHEZ POUR JOUER");
    EXPECT_EQ(translations.Text("close"), "CLOSE");
    EXPECT_EQ(translations.Text("close"), "CLOSE");
    // Two lookups, one log line: labels may ask for their text again and again and must not flood
    // the log.
    EXPECT_EQ(LogLinesWith("\"close\" is missing from the fr table"), 1);
    EXPECT_EQ(translations.Text("nowhere"), "nowhere") << "the key shows, not an empty label";
    translations.Text("nowhere");
    EXPECT_EQ(LogLinesWith("no text has the key \"nowhere\""), 1);
    // Filled replaces {n} in the French "encore {n}" by 3.
    EXPECT_EQ(Engine::Translations::Filled(translations.Text("count"), "n", "3"), "encore 3");
    EXPECT_TRUE(translations.Find("ar")->rightToLeft);
}

TEST_F(TranslationsFiles, ALabelWithAKeyFollowsTheLanguageUntilTheCodeSetsItsText) {
    auto& translations = Engine::Translations::Current();
    auto* object = runtime.GetScene().CreateObject("Label");
    auto* label = object->AddComponent<Engine::Text>();
    // The label is given only the key; GetText resolves it in the chosen language, so the same
    // label changes when Use is called.
    label->key = "play";
    EXPECT_EQ(label->GetText(), "TAP TO PLAY");
    translations.Use("ar");
    EXPECT_EQ(label->GetText(), "المس للعب");
    // The runs must carry the translated text too, not just GetText; this text is a single run.
    ASSERT_EQ(label->Runs().size(), 1u);
    EXPECT_EQ(label->Runs()[0].text, "المس للعب");
    label->SetText("12");
    translations.Use("fr");
    EXPECT_EQ(label->GetText(), "12");
}

TEST_F(TranslationsFiles, DamagedTablesAreNamedAndChangeNothing) {
    auto& translations = Engine::Translations::Current();
    translations.Use("fr");
    struct Case {
        std::string file, text, message;
    };
    // Broken JSON, a wrong top level, a value that is no text and an empty key. Each case
    // overwrites the same file, so Use has to read it again each time to give the matching
    // message.
    for (const Case& c : std::vector<Case>{
             {"ar.json", R"({"play": "المس)", "ar.json: "},
             {"ar.json", R"(["play"])", "ar.json: expected an object of key to text"},
             {"ar.json", R"({"play": 3})", "ar.json: \"play\": expected a text in double quotes"},
             {"ar.json", R"({"": "x"})", "ar.json: a text has an empty key"},
         }) {
        Write(c.file, c.text);
        try {
            translations.Use("ar");
            ADD_FAILURE() << c.text << " was taken";
        } catch (const Engine::TranslationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The new table must be read and checked in full before the switch; otherwise a failed Use
        // would leave the game between two languages.
        EXPECT_EQ(translations.Chosen().code, "fr");
        EXPECT_EQ(translations.Text("play"), "TOUCHEZ POUR JOUER");
    }
    fs::remove(root / "Languages" / "ar.json");
    // Unlike Use, Choose must not let the error out. It logs the reason and keeps the shown
    // language.
    Game::LanguageSetting::Choose("ar");
    EXPECT_EQ(translations.Chosen().code, "fr") << "a table gone missing keeps the shown language";
    EXPECT_EQ(LogLinesWith("Language: kept fr: "), 1);
}

TEST_F(TranslationsFiles, DamagedLanguageListsAreNamed) {
    // Each list breaks one rule. The code becomes part of a file name, as "ar" gives ar.json, so
    // "../en" would lead out of the Languages folder. The numbers stop at 42, one short of the 43
    // that an unrecognised locale gives.
    for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
             {R"([])", "expected a list of languages"},
             {R"([{"code": "fr", "name": "Français", "system": [14]}])", "English (\"en\") must come first"},
             {R"([{"code": "en", "name": "English", "system": 10}])", "\"system\" (a list of language numbers)"},
             {R"([{"code": "en", "name": "English", "system": [99]}])", "language numbers from 0 to 42"},
             {R"([{"code": "../en", "name": "English", "system": [10]}])", "only letters, digits and '-'"},
             {R"([{"code": "en", "name": "E", "system": [10]}, {"code": "en", "name": "E", "system": [10]}])",
              "\"en\" is listed twice"},
         }) {
        Write("languages.json", text);
        // Setting the root again drops the list read before. The call stands outside the try
        // block, so the error has to come from Languages(), where the list is read.
        Engine::Translations::Current().SetRoot(root);
        try {
            Engine::Translations::Current().Languages();
            ADD_FAILURE() << text << " was taken";
        } catch (const Engine::TranslationError& e) {
            EXPECT_NE(std::string(e.what()).find("languages.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// The launch's language wins for that launch only; the stored choice beats the system language
// and survives a restart; a stored language no longer shipped falls back to the system one.
TEST_F(TranslationsFiles, AStartShowsTheLaunchsThenTheStoredThenTheSystemLanguage) {
    // Nothing is stored yet, so the system number decides: 14 is listed for fr, while 30 is in no
    // list.
    EXPECT_EQ(Start({.language = 14}), "fr");
    EXPECT_EQ(Start({.language = 30}), "en") << "an unshipped system language shows English";
    {
        Engine::Runtime chooser;
        chooser.MakeCurrent();
        Engine::LocalServices::Install(chooser, {.dataDirectory = root / "data", .language = 14, .assetsRoot = root});
        // The choice goes into the preferences under root / "data", where the starts below find
        // it.
        Game::LanguageSetting::Choose("ar");
        runtime.MakeCurrent();
    }
    EXPECT_EQ(Start({.language = 14}), "fr") << "a system language number given for the launch";
    EXPECT_EQ(Start({.languageCode = "fr"}), "fr");
    EXPECT_EQ(Start({}), "ar") << "the stored choice after a restart";
    {
        Engine::Runtime device;
        device.MakeCurrent();
        Engine::LocalServices::Install(device,
                                       {.dataDirectory = root / "data", .languageCode = "fr", .assetsRoot = root});
        // fr lists 14 as its system number, so a language given by code also sets the number that
        // the device reports.
        EXPECT_EQ(Engine::Device::Current().SystemLanguageNumber(), 14) << "the flag follows the launch's language";
        EXPECT_EQ(Engine::PreferenceStore::Current().GetString("language"), "ar") << "the launch stores nothing";
        // No language has the code "xx". Saving it leaves a stored choice that the last start
        // cannot use.
        Engine::PreferenceStore::Current().SetString("language", "xx");
        Engine::PreferenceStore::Current().Save();
        runtime.MakeCurrent();
    }
    // An unknown code given for the launch is an error, while an unknown stored one only falls
    // back. The exception leaves Start before it restores the fixture's Runtime, so the next
    // Runtime is made current straight after.
    EXPECT_THROW(Start({.languageCode = "xx"}), Engine::TranslationError);
    Engine::Runtime last;
    last.MakeCurrent();
    // Capturing has to begin before Install, which is when the stored language is rejected and
    // logged.
    last.log.Capture(true);
    Engine::LocalServices::Install(last,
                                   {.dataDirectory = root / "data", .language = std::nullopt, .assetsRoot = root});
    // No language is given here, so the system one depends on the machine. The expected entry is
    // therefore looked up from the device's number and not written down.
    EXPECT_EQ(Engine::Translations::Current().Chosen().systemLanguages.front(),
              Engine::Translations::Current()
                  .ForSystemLanguage(Engine::Device::Current().SystemLanguageNumber())
                  .systemLanguages.front());
    const auto& lines = last.log.Captured();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("the stored language \"xx\" is not shipped") != std::string::npos;
    }));
    // The local Runtime is destroyed at the end of this test, so the fixture's one has to be
    // current again first.
    runtime.MakeCurrent();
}

} // namespace
