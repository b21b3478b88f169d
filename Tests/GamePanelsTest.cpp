// The match panels: start, waiting and versus screens, the battle button, the headquarters icons
// and the win and lose panels with their adverts.
#include "Engine/Device/Device.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Random/Random.h"
#include "Engine/Resources/TextResources.h"
#include "Engine/Services/RecordingAdvertService.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Buildings/FactoryBuilding.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Flags/FlagsRepository.h"
#include "Game/Flags/Nicknames.h"
#include "Game/Ui/Panels/BattleButtonUi.h"
#include "Game/Ui/Panels/HeadquarterPanel.h"
#include "Game/Ui/Panels/LosePanel.h"
#include "Game/Ui/Panels/TapToPlayPanel.h"
#include "Game/Ui/Panels/VsPanel.h"
#include "Game/Ui/Panels/WaitOpponentPanel.h"
#include "Game/Ui/Panels/WaitingOpponentUi.h"
#include "Game/Ui/Panels/WinPanel.h"
#include "Game/Ui/UiState.h"
#include "GameTestKit.h"
#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace Game;
using S = GameProcessStateEnum;
namespace fs = std::filesystem;

namespace {

using GameTest::Flag;

// A match scene with the panel switcher and every match panel, rebuilt on each load.
class GamePanels : public GameTest::RuntimeFixture {
protected:
    // Runs before each test body, so a test can still change the adverts, the preferences, the
    // names file or the two timing fields before SetUpMatch builds the scene.
    GamePanels() {
        runtime.screen.width = 720;
        runtime.screen.height = 1280;
        // The fixture keeps a share of the service it registers, so a test can read the counters
        // and raise the video-ended event on the same object.
        runtime.SetService<Engine::AdvertService>(adverts);
        // mkdtemp overwrites the six X's in place, so it needs a writable string. Each test gets a
        // directory of its own and cannot see another test's names file.
        std::string pattern = (fs::temp_directory_path() / "skysalvo-panels-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        fs::create_directories(dir / "Text");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it. With a single name in it, the opponent's name is certain whatever the
        // seed.
        std::ofstream(dir / "Text" / "logins.txt") << "Viper\n";
        Engine::TextResources::Current().SetRoot(dir);
        Engine::Random::Seed(11);
        // The versus test relies on this value: with language 2 the player's flag must be Basque.
        Engine::Device::Current().OverrideLanguage(2);
    }
    ~GamePanels() override { fs::remove_all(dir); }

    // Build is the scene's only content, so a later load of scene 0 runs it again. The one frame
    // lets the new scene come up, and tests expect the start panel to be showing right after it.
    void SetUpMatch() {
        runtime.SetSceneList({{"Match", [this](Engine::Scene&) { Build(); }}});
        runtime.LoadSceneNow(0);
        Frames(1);
    }
    // Reads waitSeconds and vsSeconds while building, so they must be set before the load. It also
    // renews the fixture's panel pointers; copies taken before a reload belong to the old scene.
    void Build() {
        Add<FlagsRepository>(Object("Flags"), [&](FlagsRepository& r) {
            r.flags = {Flag("Arabic"), Flag("Basque")};
            // One entry makes the opponent's flag certain. Tests about drawing replace this list
            // after the load.
            r.allFags = {Flag("Pirate")};
        });
        Object("Game")->AddComponent<GameProcess>();
        Engine::SceneObject* canvas = Object("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        tapToPlay = Panel("Tap To Play", canvas);
        Add<TapToPlayPanel>(tapToPlay, [&](TapToPlayPanel& p) { p.tapToPlayButton = ButtonIn(tapToPlay, "Play"); });
        waitOpponent = Panel("Wait Opponent", canvas);
        // Equal bounds make the wait exact. Tests that want a range raise delayMax on the
        // component before the waiting phase begins.
        Add<WaitOpponentPanel>(waitOpponent, [&](WaitOpponentPanel& p) { p.delayMin = p.delayMax = waitSeconds; });
        Engine::Text* loading = Widget("Loading", waitOpponent)->AddComponent<Engine::Text>();
        Add<WaitingOpponentUi>(waitOpponent, [&](WaitingOpponentUi& w) {
            w.text = loading;
            w.delay = 0.25f;
            w.flag = Icon("Drawn Flag", waitOpponent);
            // A new flag every 0.1 s is one about every three frames, so roughly ten in the thirty
            // frames that the flag test watches.
            w.shuffle = 0.1f;
        });
        vs = Panel("Vs", canvas);
        Add<VsPanel>(vs, [&](VsPanel& p) {
            p.waiting = vsSeconds;
            p.playerNickname = Widget("Player Name", vs)->AddComponent<Engine::Text>();
            p.enemyNickname = Widget("Enemy Name", vs)->AddComponent<Engine::Text>();
            p.playerFlag = Widget("Player Flag", vs)->AddComponent<Engine::Image>();
            p.enemyFlag = Widget("Enemy Flag", vs)->AddComponent<Engine::Image>();
        });
        building = Panel("Building", canvas);
        battleButton = ButtonIn(building, "Battle");
        battleButton->GetSceneObject().AddComponent<BattleButtonUi>();
        headquarters = Panel("Headquarters", canvas);
        Add<HeadquarterPanel>(headquarters, [&](HeadquarterPanel& p) {
            // The same picture object is kept in the fixture, because the headquarters test
            // recognises a greyed icon by comparing pointers.
            p.graySprite = gray;
            p.headquarter1 = Icon("HQ 1", headquarters);
            p.headquarter2 = Icon("HQ 2", headquarters);
            p.headquarter3 = Icon("HQ 3", headquarters);
        });
        win = Panel("Win", canvas);
        Add<WinPanel>(win, [&](WinPanel& p) {
            // Half a second is 15 frames at 30 a second, which is why the tests run 16 before they
            // expect the content.
            p.duration = 0.5f;
            p.root = Content(win);
        });
        lose = Panel("Lose", canvas);
        Add<LosePanel>(lose, [&](LosePanel& p) {
            p.duration = 0.5f;
            p.root = Content(lose);
            // The button sits inside the content, not directly on the panel, so it cannot be
            // tapped until the content is shown.
            p.restart = ButtonIn(p.root.Get(), "Restart");
        });
        // Gets every panel built above, so it comes last, when all seven pointers are set.
        Add<UiState>(Object("Ui"), [&](UiState& u) {
            u.tapToPlayPanel = tapToPlay;
            u.waitOpponentPanel = waitOpponent;
            u.vsPanel = vs;
            u.buildingPanel = building;
            u.headquarterPanel = headquarters;
            u.winPanel = win;
            u.losePanel = lose;
        });
    }
    // Only the size is set, so widgets share the default place and can lie over one another. The
    // size gives Tap an area whose centre it can aim at.
    Engine::SceneObject* Widget(const std::string& name, Engine::SceneObject* parent) {
        Engine::SceneObject* o = Object(name, parent);
        o->AddComponent<Engine::UiRect>()->sizeDelta = {300, 120};
        return o;
    }
    // Icons only show: they must not take the taps meant for the buttons below them.
    Engine::Image* Icon(const std::string& name, Engine::SceneObject* parent) {
        auto* image = Widget(name, parent)->AddComponent<Engine::Image>();
        image->raycastTarget = false;
        return image;
    }
    // Panels start inactive, and the switcher shows the one that belongs to the phase. A test
    // without the switcher has to activate its panel by hand.
    Engine::SceneObject* Panel(const std::string& name, Engine::SceneObject* canvas) {
        Engine::SceneObject* o = Widget(name, canvas);
        o->SetActive(false);
        return o;
    }
    // A second level of hiding: the win or lose panel can be active while its content still waits
    // for the duration to pass.
    Engine::SceneObject* Content(Engine::SceneObject* panel) {
        Engine::SceneObject* o = Widget("Root", panel);
        o->SetActive(false);
        return o;
    }
    // The image gives the button a surface for the pointer to hit. Unlike Icon, it leaves
    // raycastTarget alone.
    Engine::Button* ButtonIn(Engine::SceneObject* parent, const std::string& name) {
        Engine::SceneObject* o = Widget(name, parent);
        o->AddComponent<Engine::Image>();
        return o->AddComponent<Engine::Button>();
    }
    // Queues all the taps before running a single frame, so two taps arrive together and the
    // second cannot count on a frame of clean-up after the first.
    void Tap(const Engine::Component& widget, int times = 1) {
        glm::vec2 at = widget.GetSceneObject().GetComponent<Engine::UiRect>()->ScreenRect().Center();
        for (int i = 0; i < times; ++i) {
            runtime.input.Queue({Engine::PointerEvent::Type::Down, at, 0});
            runtime.input.Queue({Engine::PointerEvent::Type::Up, at, 0});
        }
        Frames(1);
    }
    // Frames until the phase is announced; the game time it took, or -1.
    double SecondsUntil(S phase, int maxFrames = 400) {
        double from = runtime.time.time;
        for (int i = 0; i < maxFrames; ++i) {
            if (Phase().CurrentGameProcessState() == phase) return runtime.time.time - from;
            Frames(1);
        }
        return -1;
    }
    // Nothing is really destroyed: a fresh building is created and announced as destroyed. Three
    // calls with the same side and headquarters set decide the match.
    void DestroyBuilding(bool isPlayer, bool headquarters = true) {
        Engine::SceneObject* o = Object("Building");
        // The cast gives both branches a common pointer type; two unrelated derived pointers would
        // not compile in one conditional.
        BaseBuilding* b = headquarters ? static_cast<BaseBuilding*>(o->AddComponent<HeadquartersBuilding>())
                                       : o->AddComponent<FactoryBuilding>();
        b->isPlayer = isPlayer;
        EventRepository::BuildingDestroyed().Raise(b, isPlayer);
    }
    // Counts log lines that match the text exactly. The line stands for an attempt, not a showing:
    // it is also written when no advert is ready.
    int AdvertLines() const {
        int n = 0;
        for (auto& l : runtime.log.Captured()) n += l == "失败，插屏";
        return n;
    }
    Engine::PreferenceStore& Prefs() { return Engine::PreferenceStore::Current(); }

    std::shared_ptr<Engine::RecordingAdvertService> adverts = std::make_shared<Engine::RecordingAdvertService>();
    std::shared_ptr<Engine::Picture> gray = Flag("Gray");
    fs::path dir;
    float waitSeconds = 3;
    float vsSeconds = 2;
    // Not owned by the fixture; Build assigns them anew on every load.
    Engine::SceneObject *tapToPlay = nullptr, *waitOpponent = nullptr, *vs = nullptr, *building = nullptr,
                        *headquarters = nullptr, *win = nullptr, *lose = nullptr;
    Engine::Button* battleButton = nullptr;
};

// Length of one test frame in seconds, used as the tolerance for timings that can only end on a
// frame.
constexpr double frame = 1.0 / 30;

TEST_F(GamePanels, StartWaitingAndVersusRunTheOpeningWithTheirTimings) {
    waitSeconds = 3;
    SetUpMatch();
    ASSERT_TRUE(tapToPlay->ActiveInHierarchy());
    // Goes through the real pointer input, and the phase must have changed by the end of the one
    // frame that Tap runs.
    Tap(*Engine::FindObjectOfType<TapToPlayPanel>()->tapToPlayButton);
    ASSERT_EQ(Phase().CurrentGameProcessState(), S::WaitOpponent);
    ASSERT_TRUE(waitOpponent->ActiveInHierarchy());

    // The wait starts with the panel's first frame, so it may end up to a frame late, never early.
    double waited = SecondsUntil(S::Vs);
    // The small margin absorbs rounding from adding up many frame times of 1/30.
    EXPECT_GE(waited, 3 - 1e-6);
    EXPECT_LE(waited, 3 + 2 * frame + 1e-6);
    double shown = SecondsUntil(S::Init);
    EXPECT_GE(shown, 2 - 1e-6);
    EXPECT_LE(shown, 2 + 2 * frame + 1e-6);
    // Comparing the whole log also proves that no phase was skipped or announced twice on the way.
    EXPECT_EQ(PhaseLines(), (std::vector<std::string>{
                                "<color>GameProcess: TapToPlay</color>", "<color>GameProcess: WaitOpponent</color>",
                                "<color>GameProcess: Vs</color>", "<color>GameProcess: Init</color>"}));
}

TEST_F(GamePanels, WaitingTimeIsDrawnBetweenItsBounds) {
    // Two fixed waits and one real range. For 0.5 to 2 the accepted result runs from 0.5 to about
    // 2.07 s, the upper end being two frames late.
    for (auto [low, high] : std::vector<std::pair<float, float>>{{1, 1}, {0.5f, 2}, {4, 4}}) {
        GamePanels::waitSeconds = low;
        SetUpMatch();
        waitOpponent->GetComponent<WaitOpponentPanel>()->delayMax = high; // read when the wait starts
        Phase().ApplyGameProcessState(S::WaitOpponent);
        double waited = SecondsUntil(S::Vs);
        EXPECT_GE(waited, low - 1e-6) << low << ".." << high;
        EXPECT_LE(waited, high + 2 * frame + 1e-6) << low << ".." << high;
    }
}

TEST_F(GamePanels, WaitingTimeSpreadsOverItsBounds) {
    // Always waiting the shortest or the longest time would still pass the bounds check above.
    std::vector<double> waits;
    // The loop does not seed again, so each match can draw a different wait while the whole run
    // stays repeatable. The bounds are 1.5 s apart, and ten draws must cover more than 0.5 s of
    // that.
    for (int match = 0; match < 10; ++match) {
        waitSeconds = 0.5f;
        SetUpMatch();
        waitOpponent->GetComponent<WaitOpponentPanel>()->delayMax = 2;
        Phase().ApplyGameProcessState(S::WaitOpponent);
        waits.push_back(SecondsUntil(S::Vs));
        ASSERT_GE(waits.back(), 0.5 - 1e-6);
        ASSERT_LE(waits.back(), 2 + 2 * frame + 1e-6);
    }
    auto [shortest, longest] = std::minmax_element(waits.begin(), waits.end());
    EXPECT_GT(*longest - *shortest, 0.5);
}

TEST_F(GamePanels, VersusDrawsTheOpponentsNameBeforeItsFlag) {
    // Replaces the single name from the constructor, since an order of draws can only be seen when
    // there is something to choose from.
    std::ofstream(dir / "Text" / "logins.txt") << "Viper\nFalcon\nOtter\nLynx\nHeron\nMarten\nBadger\n";
    SetUpMatch();
    auto* repository = Engine::FindObjectOfType<FlagsRepository>();
    repository->allFags.clear();
    for (const char* name : {"Red", "Green", "Blue", "Gold", "Teal", "Plum", "Rust"})
        repository->allFags.push_back(Flag(name));
    // Replays both draws from the same seed. Name and flag take their numbers from one shared
    // sequence, so swapping the calls hands each of them the other's number.
    auto draw = [&](bool nameFirst) {
        Engine::Random::Seed(21);
        std::string name, flag;
        if (nameFirst) name = Nicknames::GetNickname();
        flag = repository->GetRandomFlag()->name;
        if (!nameFirst) name = Nicknames::GetNickname();
        return std::pair{name, flag};
    };
    auto expected = draw(true);
    // If both orders happened to give the same pair, the final check would prove nothing. After
    // changing the lists or the seed, this may ask for another seed.
    ASSERT_NE(expected, draw(false)) << "the seed must tell the two orders apart";

    // The draws above have moved the sequence on, so it is set back. The match also needs the
    // phase change to draw nothing else before the name and the flag.
    Engine::Random::Seed(21);
    // No frame runs before the check, so the panel must fill in its texts and pictures while the
    // phase is being applied.
    Phase().ApplyGameProcessState(S::Vs);
    auto* panel = Engine::FindObjectOfType<VsPanel>();
    EXPECT_EQ(std::pair(panel->enemyNickname->GetText(), panel->enemyFlag->GetPicture()->name), expected);
}

TEST_F(GamePanels, VersusShowsBothNamesAndFlags) {
    SetUpMatch();
    Phase().ApplyGameProcessState(S::Vs);
    auto* panel = Engine::FindObjectOfType<VsPanel>();
    EXPECT_EQ(panel->playerNickname->GetText(), "PLAYER");
    EXPECT_EQ(panel->enemyNickname->GetText(), "Viper");
    EXPECT_EQ(panel->playerFlag->GetPicture()->name, "Basque") << "language 2";
    EXPECT_EQ(panel->enemyFlag->GetPicture()->name, "Pirate");

    // The spaces are deliberate: a stored nickname must be shown as it is, untrimmed.
    Prefs().SetString("nickname", " Ace ");
    // Without the names file the opponent still needs a name, which then starts with PLAYER#.
    fs::remove(dir / "Text" / "logins.txt");
    runtime.LoadScene(0);
    Frames(2);
    Phase().ApplyGameProcessState(S::Vs);
    // The reload ran Build again, so the panel found earlier is gone and has to be looked up anew.
    panel = Engine::FindObjectOfType<VsPanel>();
    EXPECT_EQ(panel->playerNickname->GetText(), " Ace ");
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix; what follows it is left open.
    EXPECT_EQ(panel->enemyNickname->GetText().rfind("PLAYER#", 0), 0u) << panel->enemyNickname->GetText();
}

TEST_F(GamePanels, LoadingDotsAppearOneByOneAndKeepTheirWidth) {
    // A dot appears only once its step has passed: at exactly 0.25 s there is still none, at
    // 0.2525 s one, at 0.5 s still one and at 0.625 s two. Dots not yet due are written in a fully
    // transparent colour, which keeps the width.
    const float d = 0.25f;
    for (auto [t, label] :
         std::vector<std::pair<float, std::string>>{{0, "Loading<color=#00000000>...</color>"},
                                                    {d, "Loading<color=#00000000>...</color>"},
                                                    {1.01f * d, "Loading.<color=#00000000>..</color>"},
                                                    {2 * d, "Loading.<color=#00000000>..</color>"},
                                                    {2.5f * d, "Loading..<color=#00000000>.</color>"},
                                                    {3.5f * d, "Loading..."},
                                                    {4 * d, "Loading..."}})
        EXPECT_EQ(WaitingOpponentUi::LabelAt("Loading", t, d), label) << t;

    SetUpMatch();
    Phase().ApplyGameProcessState(S::WaitOpponent);
    auto* text = Engine::FindObjectOfType<WaitingOpponentUi>()->text.Get();
    std::vector<std::string> seen;
    // 40 frames are about 1.33 s: one full cycle of four quarter-second steps and the start of the
    // next.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // Keeps only changes, so the list does not depend on how many frames each label stayed.
        if (seen.empty() || seen.back() != text->GetText()) seen.push_back(text->GetText());
    }
    // At 30 frames a second and a quarter second a step: none, one, two, three dots, then again.
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(seen[0], "Loading<color=#00000000>...</color>");
    EXPECT_EQ(seen[1], "Loading.<color=#00000000>..</color>");
    EXPECT_EQ(seen[2], "Loading..<color=#00000000>.</color>");
    EXPECT_EQ(seen[3], "Loading...");
    EXPECT_EQ(seen[4], "Loading<color=#00000000>...</color>");
}

// The search moves: the flag beside the dots is drawn again and again, never the same twice running.
TEST_F(GamePanels, TheWaitingScreenDrawsFlagsWhileItSearches) {
    SetUpMatch();
    // Replaces the single flag from Build, with which no change could be seen.
    Engine::FindObjectOfType<FlagsRepository>()->allFags = {Flag("Pirate"), Flag("Navy"), Flag("Desert")};
    Phase().ApplyGameProcessState(S::WaitOpponent);
    auto* waiting = Engine::FindObjectOfType<WaitingOpponentUi>();
    std::vector<std::string> seen;
    for (int i = 0; i < 30; ++i) { // a second at 30 frames a second
        Frames(1);
        // Stops the test here, because the next line reads through the picture.
        ASSERT_TRUE(waiting->flag->GetPicture()) << "frame " << i << " shows no flag";
        const std::string& name = waiting->flag->GetPicture()->name;
        if (seen.empty() || seen.back() != name) seen.push_back(name);
    }
    // About ten draws are due. A flag drawn twice running adds no entry, so repeats would pull the
    // number below eight.
    EXPECT_GE(seen.size(), 8u) << "the flag stood still";
    // unique removes only neighbouring duplicates, so the names are sorted first. What remains
    // must be the three flags given above.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()) - seen.begin(), 3) << "not every flag was drawn";
}

TEST_F(GamePanels, OneBattlePerTapOfTheBattleButton) {
    SetUpMatch();
    GameTest::PhaseRecorder rec;
    Phase().ApplyGameProcessState(S::Build);
    ASSERT_TRUE(building->ActiveInHierarchy());
    // Both taps are queued ahead of the same frame, so the first must remove the listener at once
    // and not at the next phase change.
    Tap(*battleButton, 2);
    EXPECT_EQ(std::count(rec.seen.begin(), rec.seen.end(), S::Battle), 1);
    EXPECT_EQ(battleButton->onClick.ListenerCount(), 0u);

    // Each showing of the build panel listens once more, never twice.
    for (int round = 0; round < 3; ++round) {
        Phase().ApplyGameProcessState(S::Build);
        EXPECT_EQ(battleButton->onClick.ListenerCount(), 1u);
        Tap(*battleButton);
        EXPECT_EQ(Phase().CurrentGameProcessState(), S::Battle);
    }
    // One battle from the double tap and one from each of the three rounds.
    EXPECT_EQ(std::count(rec.seen.begin(), rec.seen.end(), S::Battle), 4);
}

TEST_F(GamePanels, BattleButtonKeptOnScreenTakesNoSecondTap) {
    // Without the switcher hiding it, a second build phase on the same showing must not start
    // another battle: the tap removed the listener.
    SetUpMatch();
    // With the switcher gone, no phase change can hide and show the panel again. The frame lets
    // the removal take effect before the panel is activated by hand.
    Engine::Destroy(Engine::FindObjectOfType<UiState>());
    Frames(1);
    building->SetActive(true);
    Phase().ApplyGameProcessState(S::Build);
    Tap(*battleButton);
    ASSERT_EQ(Phase().CurrentGameProcessState(), S::Battle);
    Phase().ApplyGameProcessState(S::Build);
    Tap(*battleButton);
    // The second tap finds no listener, so the phase stays where it was put.
    EXPECT_EQ(Phase().CurrentGameProcessState(), S::Build);
}

TEST_F(GamePanels, HeadquartersIconsGreyInOrderForOpponentHeadquartersOnly) {
    SetUpMatch();
    Phase().ApplyGameProcessState(S::Battle);
    auto* panel = Engine::FindObjectOfType<HeadquarterPanel>();
    ASSERT_TRUE(panel);
    std::vector<Engine::Image*> icons{panel->headquarter1.Get(), panel->headquarter2.Get(), panel->headquarter3.Get()};
    // An icon counts as greyed only with both the grey picture and the exact tint; one without the
    // other gives false.
    auto greyed = [&] {
        std::vector<bool> out;
        for (auto* i : icons)
            out.push_back(i->GetPicture() == gray && i->color == glm::vec4(0.6603774f, 0.6603774f, 0.6603774f, 1));
        return out;
    };
    // Three events that must not count: the player's own headquarters, an opponent's factory and
    // an event without a building.
    DestroyBuilding(true);
    DestroyBuilding(false, false);
    EventRepository::BuildingDestroyed().Raise(nullptr, false);
    EXPECT_EQ(greyed(), (std::vector<bool>{false, false, false}));
    DestroyBuilding(false);
    EXPECT_EQ(greyed(), (std::vector<bool>{true, false, false}));
    DestroyBuilding(true);
    DestroyBuilding(false);
    EXPECT_EQ(greyed(), (std::vector<bool>{true, true, false}));
    DestroyBuilding(false);
    EXPECT_EQ(greyed(), (std::vector<bool>{true, true, true}));
    // The third opponent headquarters fills the last icon and wins the match as well.
    EXPECT_EQ(Phase().CurrentGameProcessState(), S::Win);
    EXPECT_EQ(panel->NextImage(), icons[2]) << "stays on the last icon";
}

TEST_F(GamePanels, InterstitialAfterEveryLossAndEverySecondWin) {
    SetUpMatch();
    // Taken before any result, as the baseline that the listener count must return to once the
    // match is gone.
    size_t listenersBefore = adverts->RewardedVideoEnded().ListenerCount();
    // The side that loses its three headquarters loses the match, hence the negation. The
    // assertion only leaves the lambda on failure; the test itself goes on.
    auto decide = [&](bool won) {
        for (int i = 0; i < 3; ++i) DestroyBuilding(!won);
        ASSERT_EQ(Phase().CurrentGameProcessState(), won ? S::Win : S::Lose);
    };

    // The count goes to 1 without an advert. The loss shows one and leaves it at 1, then the
    // second win brings it to 2, shows one and sets it back to 0.
    decide(true);
    // The default of -1 tells a counter that was never written from one that is 0.
    EXPECT_EQ(Prefs().GetInt("NextCallCount", -1), 1);
    EXPECT_EQ(adverts->interstitialsShown, 0);
    EXPECT_FALSE(Engine::FindObjectOfType<WinPanel>()->root->ActiveSelf());
    Frames(16);
    EXPECT_TRUE(Engine::FindObjectOfType<WinPanel>()->root->ActiveSelf()) << "content after duration";
    ASSERT_GE(SecondsUntil(S::TapToPlay), 0) << "the win reloads by itself";

    decide(false);
    EXPECT_EQ(adverts->interstitialsShown, 1);
    EXPECT_EQ(Prefs().GetInt("NextCallCount", -1), 1) << "losses do not count";
    Frames(16);
    auto* losePanel = Engine::FindObjectOfType<LosePanel>();
    ASSERT_TRUE(losePanel->root->ActiveSelf());
    // Five seconds, ten times the panel's duration.
    Frames(150);
    EXPECT_EQ(Phase().CurrentGameProcessState(), S::Lose) << "no reload without the restart button";
    Tap(*losePanel->restart);
    Frames(1);
    ASSERT_EQ(Phase().CurrentGameProcessState(), S::TapToPlay);

    decide(true);
    EXPECT_EQ(adverts->interstitialsShown, 2);
    EXPECT_EQ(Prefs().GetInt("NextCallCount", -1), 0);
    EXPECT_EQ(AdvertLines(), 2);
    EXPECT_LE(adverts->RewardedVideoEnded().ListenerCount(), listenersBefore + 2) << "one match's follow-ups at most";

    ASSERT_GE(SecondsUntil(S::TapToPlay), 0);
    EXPECT_EQ(adverts->RewardedVideoEnded().ListenerCount(), listenersBefore) << "dropped with the match";
}

TEST_F(GamePanels, AdvertNotReadyShowsNothingButTheRestIsTheSame) {
    adverts->interstitialReady = false;
    // Stored before the match so that its single win is the second one and an advert is due.
    Prefs().SetInt("NextCallCount", 1);
    SetUpMatch();
    for (int i = 0; i < 3; ++i) DestroyBuilding(false);
    EXPECT_EQ(adverts->interstitialsShown, 0);
    // The attempt is logged and the counter reset although nothing was shown.
    EXPECT_EQ(AdvertLines(), 1);
    EXPECT_EQ(Prefs().GetInt("NextCallCount", -1), 0);
}

TEST_F(GamePanels, CounterPastTwoOnlyGrows) {
    // The win takes the count from 2 to 3. The advert and the reset belong to a count of exactly
    // two, so neither happens here.
    Prefs().SetInt("NextCallCount", 2);
    SetUpMatch();
    for (int i = 0; i < 3; ++i) DestroyBuilding(false);
    EXPECT_EQ(Prefs().GetInt("NextCallCount", -1), 3);
    EXPECT_EQ(AdvertLines(), 0);
}

TEST_F(GamePanels, FollowUpsRunOnceEachWhenTheServiceAnnouncesAVideoEnd) {
    SetUpMatch();
    for (int i = 0; i < 3; ++i) DestroyBuilding(true);
    // The loss has already made calls of its own; only those made by the follow-ups should be
    // compared.
    adverts->calls.clear();
    adverts->RaiseRewardedVideoEnded();
    adverts->RaiseRewardedVideoEnded();
    // These four calls are the total for both announcements, so a follow-up that ran twice would
    // add to the list.
    EXPECT_EQ(adverts->calls, (std::vector<std::string>{"LoadInterstitial", "ShowInterstitial", "LoadRewardedVideo",
                                                        "ShowRewardedVideo"}));
    EXPECT_FALSE(Engine::FindObjectOfType<LosePanel>()->Advert().HasFollowUps());
}

} // namespace
