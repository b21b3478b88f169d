// The player's flag, the flag chooser, nicknames and opponent names.
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/Template.h"
#include "Engine/Device/Device.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Random/Random.h"
#include "Engine/Resources/TextResources.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/UiGrid.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Flags/ChooseFlag.h"
#include "Game/Flags/FlagButton.h"
#include "Game/Flags/FlagCloseButton.h"
#include "Game/Flags/FlagFiller.h"
#include "Game/Flags/FlagsRepository.h"
#include "Game/Flags/Nicknames.h"
#include "Game/Ui/Settings/SettingNicknameUi.h"
#include "GameTestKit.h"
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

using namespace Game;
namespace fs = std::filesystem;

namespace {

using GameTest::Flag;

// Checks how the player's flag and nickname are picked, stored and shown, from direct lookups up
// to taps on a laid-out chooser. The base fixture points the text resources at a temporary
// directory, seeds the random generator and makes 43 numbered flags plus one that belongs to the
// full list alone. Tests set the device language, the preferences or the name list first and then
// ask the game code, which has to answer from that state. Two derived fixtures add the chooser's
// widgets and the nickname field, and the closing test loads the authored chooser from the asset
// library instead.
class GameFlags : public GameTest::RuntimeFixture {
protected:
    GameFlags() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string, and each run gets a directory of its own.
        std::string pattern = (fs::temp_directory_path() / "skysalvo-flags-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        fs::create_directories(dir / "Text");
        Engine::TextResources::Current().SetRoot(dir);
        // A fixed seed makes the counting tests below draw the same sequence on each run.
        Engine::Random::Seed(7);
        // Names count from 1 and positions from 0: byLanguage[0] is Lang1 and byLanguage[42] is
        // Lang43.
        for (int i = 1; i <= 43; ++i) byLanguage.push_back(Flag("Lang" + std::to_string(i)));
        extra = Flag("Pirate");
    }
    ~GameFlags() override { fs::remove_all(dir); }

    // Shortens the language list alone; allFags keeps its 44 entries. With 12, the last language
    // flag is Lang12. The argument must not exceed 43, the number of flags there are to copy.
    FlagsRepository* Repository(size_t languageFlags = 43) {
        return Add<FlagsRepository>(Object("Flags"), [&](FlagsRepository& r) {
            r.flags.assign(byLanguage.begin(), byLanguage.begin() + long(languageFlags));
            r.allFags = byLanguage;
            r.allFags.push_back(extra);
        });
    }
    void WriteLogins(const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // the next read finds it complete. Binary mode keeps carriage returns and zero bytes as
        // given.
        std::ofstream(dir / "Text" / "logins.txt", std::ios::binary) << bytes;
    }
    Engine::PreferenceStore& Prefs() { return Engine::PreferenceStore::Current(); }

    fs::path dir;
    std::vector<std::shared_ptr<Engine::Picture>> byLanguage;
    std::shared_ptr<Engine::Picture> extra;
};

// One row of the table below: the language number to report, how many language flags the
// repository gets, and the flag name that should come back.
struct LanguageCase {
    int language;
    size_t listLength;
    std::string expected;
};

TEST_F(GameFlags, LanguageFlagStandsOnePositionBeforeTheLanguageNumber) {
    // 0 and positions past a short list have no flag of their own: the last entry, the
    // unrecognised language's flag, stands in for them.
    for (const LanguageCase& c :
         {LanguageCase{10, 43, "Lang10"}, LanguageCase{30, 43, "Lang30"}, LanguageCase{1, 43, "Lang1"},
          LanguageCase{43, 43, "Lang43"}, LanguageCase{0, 43, "Lang43"}, LanguageCase{30, 12, "Lang12"},
          LanguageCase{12, 12, "Lang12"}, LanguageCase{11, 12, "Lang11"}}) {
        // Language 10 reads position 9, Lang10. Language 30 in a list of 12 would need position 29
        // and gets the last entry, Lang12, while language 12 still fits at position 11.
        Engine::Device::Current().OverrideLanguage(c.language);
        FlagsRepository* repository = Repository(c.listLength);
        ASSERT_TRUE(repository->GetDeviceFlag()) << c.language;
        EXPECT_EQ(repository->GetDeviceFlag()->name, c.expected) << "language " << c.language << ", " << c.listLength;
        EXPECT_EQ(repository->GetDeviceFlag()->name, c.expected) << "the same on every call";
    }
}

TEST_F(GameFlags, StoredIndexOverridesTheLanguage) {
    Engine::Device::Current().OverrideLanguage(10);
    // The stored index counts from 0, so 3 means Lang4, although the language alone would give
    // Lang10.
    Prefs().SetInt("flag_index", 3);
    EXPECT_EQ(Repository()->GetDeviceFlag()->name, "Lang4");
    // An index outside the list leads to its last entry, not back to the flag of language 10.
    Prefs().SetInt("flag_index", -5);
    EXPECT_EQ(Repository()->GetDeviceFlag()->name, "Lang43");
}

TEST_F(GameFlags, StoredNameWinsWhileItNamesAFlag) {
    Engine::Device::Current().OverrideLanguage(30);
    FlagsRepository* repository = Repository();
    for (auto [stored, expected] :
         std::vector<std::pair<std::string, std::string>>{{"Pirate", "Pirate"}, // not a language flag, but in allFags
                                                          {"Lang5", "Lang5"},
                                                          {"Atlantis", "Lang30"}, // no longer among the flags
                                                          {"pirate", "Lang30"},   // names are case-sensitive
                                                          {"   ", "Lang30"},
                                                          {"", "Lang30"}}) {
        // One repository serves all the rows, so it has to read the preference on each call; a
        // remembered first answer would fail from the second row on.
        Prefs().SetString("flag_name", stored);
        EXPECT_EQ(repository->GetDeviceFlag()->name, expected) << '"' << stored << '"';
    }
}

TEST_F(GameFlags, ChoiceIsSavedAndOutlivesARestart) {
    fs::path file = dir / "prefs.json";
    // The store is opened on the file before the choice, so that the choice is written there. A
    // second store then reads the file while the first still exists, which means the save cannot
    // wait for shutdown.
    Prefs().Open(file);
    Repository()->ApplyFlag("Pirate");
    Engine::PreferenceStore reopened;
    reopened.Open(file);
    EXPECT_EQ(reopened.GetString("flag_name"), "Pirate");
}

TEST_F(GameFlags, RandomFlagComesFromAllFlagsAndReachesEach) {
    FlagsRepository* repository = Repository();
    std::map<std::string, int> seen;
    // With 44 flags, 4000 draws give about 91 each, so a flag that never turns up points to a
    // wrong range rather than bad luck.
    for (int i = 0; i < 4000; ++i) ++seen[repository->GetRandomFlag()->name];
    EXPECT_EQ(seen.size(), 44u);
    EXPECT_GT(seen["Pirate"], 0);
    // An empty list must give a null picture instead of an index into nothing.
    repository->allFags.clear();
    EXPECT_EQ(repository->GetRandomFlag(), nullptr);
}

TEST_F(GameFlags, NamesComeFromTheListAndNeverFromAnEmptyLine) {
    WriteLogins("Alpha\nBravo\n\nCharlie\n");
    std::map<std::string, int> seen;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) ++seen[Nicknames::GetNickname()];
    ASSERT_EQ(seen.size(), 3u);
    // Each name should come up about 2000 times, give or take 180. If the empty line passed its
    // share to a neighbour, that name would reach about 3000 and the others 1500, so this also
    // checks that the draw is even.
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) EXPECT_NEAR(seen[name], draws / 3, draws * 0.03) << name;
}

TEST_F(GameFlags, NamesKeepACarriageReturnAndHonourAByteOrderMark) {
    // The three leading bytes are the UTF-8 mark and must not become part of the name. Lines end
    // at the newline alone, so the carriage return stays in it.
    WriteLogins("\xEF\xBB\xBFZed\r\n");
    EXPECT_EQ(Nicknames::GetNickname(), "Zed\r");
    // FF FE marks little-endian UTF-16, where each character here takes two bytes. The length of 6
    // is passed because the text holds zero bytes, at which a plain C string would end.
    WriteLogins(std::string("\xFF\xFE"
                            "Q\0\n\0",
                            6));
    EXPECT_EQ(Nicknames::GetNickname(), "Q");
}

// A damaged list or store may hold a name of any length; the game keeps the first code points.
TEST_F(GameFlags, OverLongNamesAreCutWhereTheyAreRead) {
    const std::string longName = std::string(70000, 'x');
    WriteLogins(longName + "\n");
    EXPECT_EQ(Nicknames::GetNickname(), std::string(Nicknames::maxCodePoints, 'x'));
    std::string accents;
    // Each letter takes two bytes, so the cut has to fall after 2 * maxCodePoints bytes. Counting
    // bytes instead would keep half the letters.
    for (size_t i = 0; i < Nicknames::maxCodePoints + 5; ++i) accents += "\xC3\xA9"; // é
    EXPECT_EQ(Nicknames::Bounded(accents), accents.substr(0, 2 * Nicknames::maxCodePoints));
    EXPECT_EQ(Nicknames::Bounded("Ace"), "Ace");
    // Written straight to the store at full length, so the cut has to happen when the name is
    // read.
    Prefs().SetString("nickname", longName);
    EXPECT_EQ(SettingNicknameUi::Stored(), std::string(Nicknames::maxCodePoints, 'x'));
}

TEST_F(GameFlags, WithoutNamesTheNameIsGenerated) {
    const std::regex generated("PLAYER#[0-9]{5}");
    // Takes the digits from position 7, just past the seven characters of "PLAYER#". A failed
    // ASSERT leaves the lambda, not the whole test, so the later checks still run.
    auto check = [&](const std::string& what) {
        for (int i = 0; i < 300; ++i) {
            std::string name = Nicknames::GetNickname();
            ASSERT_TRUE(std::regex_match(name, generated)) << what << ": " << name;
            int number = std::stoi(name.substr(7));
            ASSERT_GE(number, 10000);
            // The upper bound is exclusive: 99999 would match the pattern but lies outside the
            // range expected here.
            ASSERT_LT(number, 99999);
        }
    };
    // Has to come first, while no list has been written to this test's directory.
    check("no resource");
    // A line holding just a carriage return or spaces counts as blank too, so nothing is left to
    // draw from.
    WriteLogins("\n\n\r\n  \n");
    check("only blank lines");
    WriteLogins("");
    check("empty resource");
}

// The chooser as laid out in the settings panel: the panel four levels above each button.
class GameFlagChooser : public GameFlags {
protected:
    GameFlagChooser() {
        // Until something is chosen, the flag shown is therefore Lang10, which is not among the
        // two flags offered.
        Engine::Device::Current().OverrideLanguage(10);
        runtime.screen.width = 720;
        runtime.screen.height = 1280;
        Repository();
        canvas = Object("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        flag = Widget("Flag", canvas, {-200, 0}, {120, 80});
        panel = Widget("Choose Flag Panel", canvas, {0, 0}, {720, 1280});
        // Widget leaves its object active, so the panel is switched off again to start closed.
        panel->SetActive(false);
        // Window, Viewport and Grid are levels one to three, which puts the buttons on the fourth.
        // A level added or removed here breaks the distance the buttons rely on, as well as Grid()
        // below.
        Engine::SceneObject* grid = Widget(
            "Grid", Widget("Viewport", Widget("Window", panel, {0, 0}, {600, 900}, false), {0, 0}, {500, 700}, false),
            {0, 0}, {400, 200}, false);
        grid->AddComponent<Engine::UiGrid>()->cellSize = {80, 60};
        // The templates list owns the object through a unique_ptr, so this raw pointer stays valid
        // when the list grows.
        auto* prefab = templates.emplace_back(std::make_unique<Engine::SceneObject>("Flag Button")).get();
        prefab->AddComponent<Engine::UiRect>();
        prefab->AddComponent<Engine::Image>();
        prefab->AddComponent<ChooseFlag>();
        Add<FlagFiller>(grid, [&](FlagFiller& f) {
            f.flagButtonPrefab = prefab;
            // Position 29 is Lang30; Pirate is no language flag, so choosing it cannot be mistaken
            // for a language lookup.
            f.flags = {byLanguage[29], extra};
        });
        Add<FlagButton>(flag, [&](FlagButton& b) {
            b.chooseFlagPanel = panel;
            b.flagView = flag->GetComponent<Engine::Image>();
        });
        close = Widget("Close", panel, {250, 500});
        Add<FlagCloseButton>(close, [&](FlagCloseButton& c) { c.chooseFlagPanel = panel; });
    }
    // A widget made inactive and switched on once set up, so it is placed from these values.
    Engine::SceneObject* Widget(const std::string& name, Engine::SceneObject* parent, glm::vec2 at = {0, 0},
                                glm::vec2 size = {100, 80}, bool image = true) {
        Engine::SceneObject* o = Object(name, parent);
        o->SetActive(false);
        auto* r = o->AddComponent<Engine::UiRect>();
        r->anchoredPosition = at;
        r->sizeDelta = size;
        if (image) o->AddComponent<Engine::Image>();
        o->SetActive(true);
        return o;
    }
    // Queues press and release at the widget's centre and handles both in a single frame. The
    // centre comes from the current layout, so widgets that have just appeared need a frame of
    // their own before they are tapped.
    void Tap(Engine::SceneObject& o) {
        glm::vec2 at = o.GetComponent<Engine::UiRect>()->ScreenRect().Center();
        runtime.input.Queue({Engine::PointerEvent::Type::Down, at, 0});
        runtime.input.Queue({Engine::PointerEvent::Type::Up, at, 0});
        runtime.Frame();
    }
    // Follows the first child at each level. This works because Window is created before Close and
    // so stays the panel's first child.
    Engine::SceneObject* Grid() { return panel->Children()[0]->Children()[0]->Children()[0].get(); }
    std::shared_ptr<Engine::Picture> Shown() { return flag->GetComponent<Engine::Image>()->GetPicture(); }

    Engine::SceneObject* canvas = nullptr;
    Engine::SceneObject* flag = nullptr;
    Engine::SceneObject* panel = nullptr;
    Engine::SceneObject* close = nullptr;
};

TEST_F(GameFlagChooser, TapsOpenChooseAndCloseTheChooser) {
    Frames(1);
    EXPECT_EQ(Shown()->name, "Lang10");
    Tap(*flag);
    ASSERT_TRUE(panel->ActiveSelf());
    // Gives the filler a frame to create its buttons and the grid one to place them.
    Frames(1);
    auto& buttons = Grid()->Children();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->GetComponent<Engine::Image>()->GetPicture()->name, "Lang30");
    EXPECT_EQ(buttons[1]->GetComponent<Engine::Image>()->GetPicture()->name, "Pirate");

    Tap(*close);
    EXPECT_FALSE(panel->ActiveSelf());
    // HasKey tells an untouched preference from one stored as an empty text.
    EXPECT_FALSE(Prefs().HasKey("flag_name")) << "closing chooses nothing";

    Tap(*flag);
    Frames(1);
    std::vector<std::string> published;
    auto listen =
        EventRepository::FlagChanged().Add([&](std::shared_ptr<Engine::Picture> p) { published.push_back(p->name); });
    // The second button is Pirate. One tap has to publish the flag, store its name, update the
    // picture and close the panel.
    Tap(*Grid()->Children()[1]);
    EXPECT_EQ(published, std::vector<std::string>{"Pirate"});
    EXPECT_EQ(Prefs().GetString("flag_name"), "Pirate");
    EXPECT_EQ(Shown()->name, "Pirate");
    EXPECT_FALSE(panel->ActiveSelf()) << "the chooser closes itself";
    EXPECT_EQ(Grid()->Children().size(), 2u) << "reopening does not fill the grid twice";

    // Later asks follow the choice whatever the language.
    Engine::Device::Current().OverrideLanguage(30);
    EXPECT_EQ(Engine::FindObjectOfType<FlagsRepository>()->GetDeviceFlag()->name, "Pirate");
}

TEST_F(GameFlagChooser, ButtonStopsListeningWhenDestroyed) {
    Frames(1);
    // Counted after a frame, once the flag button has subscribed. Comparing with this number, not
    // with zero, leaves room for other listeners.
    size_t before = EventRepository::FlagChanged().ListenerCount();
    Engine::Destroy(flag);
    Frames(1);
    EXPECT_EQ(EventRepository::FlagChanged().ListenerCount(), before - 1);
}

// Puts an input field and the nickname component on one settings panel. The panel is returned
// inactive, so the test decides when the stored name is loaded.
class GameNicknameField : public GameFlags {
protected:
    Engine::SceneObject* Panel() {
        auto* panel = Object("Settings");
        panel->SetActive(false);
        field = panel->AddComponent<Engine::InputField>();
        panel->AddComponent<SettingNicknameUi>()->inputField = field;
        return panel;
    }
    Engine::InputField* field = nullptr;
};

TEST_F(GameNicknameField, ShowsTheStoredNameAndKeepsWhatWasTyped) {
    Engine::SceneObject* panel = Panel();
    panel->SetActive(true);
    EXPECT_EQ(field->GetText(), "PLAYER") << "nothing stored";
    // The rows build on each other: the empty and the blank entry must leave the earlier "  Ace  "
    // in place, outer spaces included, until "Bo" replaces it.
    for (auto [typed, stored] : std::vector<std::pair<std::string, std::string>>{
             {"  Ace  ", "  Ace  "}, {"", "  Ace  "}, {"   ", "  Ace  "}, {"Bo", "Bo"}}) {
        field->SetText(typed);
        // Hiding the panel is what saves the typed text, and showing it again loads the stored
        // name back into the field.
        panel->SetActive(false);
        EXPECT_EQ(Prefs().GetString("nickname", "?"), stored) << '"' << typed << '"';
        panel->SetActive(true);
        EXPECT_EQ(field->GetText(), stored);
    }
}

} // namespace

namespace {

// The authored chooser: every language flag offered once, each button four levels below the panel.
TEST_F(GameFlags, AuthoredChooserOffersEveryFlagAndClosesOnAChoice) {
    // Its lists hold just the made-up LangN and Pirate pictures, yet the authored name chosen
    // below must still be stored as picked.
    Repository();
    Engine::AssetLibrary assets(Engine::AssetLibrary::DefaultRoot());
    auto chooser = assets.Load<Engine::Template>("FlagChooser");
    Object("Canvas")->AddComponent<Engine::Canvas>();
    Engine::SceneObject* panel = Engine::Instantiate(*chooser->root, Engine::Find("Canvas"));
    panel->SetActive(true);
    auto* filler = panel->GetComponentInChildren<FlagFiller>();
    ASSERT_TRUE(filler);
    const auto& buttons = filler->GetSceneObject().Children();
    ASSERT_EQ(buttons.size(), 43u);
    std::set<std::string> names;
    for (auto& b : buttons) names.insert(b->GetComponent<Engine::Image>()->GetPicture()->name);
    // The set drops repeats, so 43 names from 43 buttons means that no two flags share one.
    // Choices are stored by name, and a shared name would make them ambiguous.
    EXPECT_EQ(names.size(), 43u) << "flag names must be unique";
    EXPECT_TRUE(names.count("FlagEnglish") && names.count("FlagRussian") && names.count("FlagUnknown"));
    // Button 9 is the tenth, in line with language 10 reading position 9 of the language flags.
    buttons[9]->GetComponent<ChooseFlag>()->Choose();
    EXPECT_EQ(Prefs().GetString("flag_name"), "FlagEnglish");
    EXPECT_FALSE(panel->ActiveSelf());
}

} // namespace
