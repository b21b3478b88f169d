// Panel switching and the build panel slider.
#include "Engine/Ui/Canvas.h"
#include "Game/Buildings/BuildingPrice.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Ui/HideBuildingUi.h"
#include "Game/Ui/UiState.h"
#include "GameTestKit.h"
#include <map>

using namespace Game;
using S = GameProcessStateEnum;

namespace {

// Checks how phases turn into visible panels and how the build button slides in and out. The panel
// tests raise the phase event themselves, without a GameProcess in the scene, and look at which
// objects UiState leaves active and in what order it switches them. The slider tests build a
// canvas, a wallet and a priced button, then step frames and compare the button's height with
// values worked out from its speed and the canvas scale.
class GameUi : public GameTest::RuntimeFixture {
protected:
    // A panel switcher over panels named by their field.
    UiState* SwitcherOf(std::map<std::string, Engine::SceneObject*>& panel) {
        // The map is taken by non-const reference because operator[] inserts a null entry for a
        // name that is missing; both callers fill in all eleven names.
        return Add<UiState>(Object("Ui"), [&](UiState& u) {
            u.tapToPlayPanel = panel["tapToPlay"];
            u.initPanel = panel["init"];
            u.battleReadyPanel = panel["battleReady"];
            u.battlePanel = panel["battle"];
            u.buildingPanel = panel["building"];
            u.winPanel = panel["win"];
            u.losePanel = panel["lose"];
            u.waitOpponentPanel = panel["waitOpponent"];
            u.vsPanel = panel["vs"];
            u.resourcesPanel = panel["resources"];
            u.headquarterPanel = panel["headquarter"];
        });
    }
};

TEST_F(GameUi, PanelTableForEveryPhase) {
    // Exactly one of these nine shows in each phase of the table. The resources and headquarter
    // panels follow rules of their own and are checked apart.
    const std::vector<std::string> exchanged{"tapToPlay", "init", "battleReady",  "battle", "building",
                                             "win",       "lose", "waitOpponent", "vs"};
    const std::map<S, std::string> shows{{S::TapToPlay, "tapToPlay"},
                                         {S::Init, "init"},
                                         {S::BattleReady, "battleReady"},
                                         {S::Battle, "battle"},
                                         {S::Build, "building"},
                                         {S::Win, "win"},
                                         {S::Lose, "lose"},
                                         {S::WaitOpponent, "waitOpponent"},
                                         {S::Vs, "vs"}};
    std::map<std::string, Engine::SceneObject*> panel;
    for (auto& n : exchanged) panel[n] = Object(n);
    panel["resources"] = Object("resources");
    panel["headquarter"] = Object("headquarter");
    auto* ui = SwitcherOf(panel);
    EXPECT_FALSE(runtime.input.multiTouchEnabled);

    for (auto [state, shown] : shows)
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::string(ToString(state)) + (before ? " from all on" : " from all off"));
            // Forgets the current state, since a repeat of it would be ignored. It comes before
            // the panels are set, so nothing it does to them can disturb the starting picture.
            ui->ApplyPanel(UiStateEnum::None);
            for (auto& [n, o] : panel) o->SetActive(before);
            EventRepository::GameProcessStateChanged().Raise(state);
            // The cast relies on the two enums giving the same number to the same state.
            EXPECT_EQ(ui->CurrentUiState(), static_cast<UiStateEnum>(state));
            for (auto& n : exchanged) EXPECT_EQ(panel[n]->ActiveSelf(), n == shown) << n;
            bool decided = state == S::Win || state == S::Lose;
            // Init turns resources on, Win and Lose turn it off, and the other phases leave it as
            // it was: in Battle it is on when starting from all on and off when starting from all
            // off. The headquarter panel works the same way with Battle in place of Init.
            EXPECT_EQ(panel["resources"]->ActiveSelf(), state == S::Init || (before && !decided));
            EXPECT_EQ(panel["headquarter"]->ActiveSelf(), state == S::Battle || (before && !decided));
        }

    // The state already current, and a value out of range, touch nothing.
    for (auto& [n, o] : panel) o->SetActive(true);
    // Even this first call must change nothing, so Vs has to be current already. It is, because
    // std::map walks its keys in ascending order and Vs is the highest phase in the table; adding
    // a higher one would break this.
    ui->SetUiState(S::Vs);
    ui->SetUiState(S::Vs);
    ui->SetUiState(S::None);
    for (auto& [n, o] : panel) EXPECT_TRUE(o->ActiveSelf()) << n;
    EXPECT_EQ(ui->CurrentUiState(), UiStateEnum::Vs);
}

// Tells the order in which panels are switched.
class PanelProbe : public Engine::Behaviour {
    SKY_COMPONENT(PanelProbe, Engine::Behaviour)
public:
    // May be null: the probe can be enabled before the test has set it, and it is cleared again
    // before the scene goes.
    std::vector<std::string>* journal = nullptr;
    void OnEnable() override {
        if (journal) journal->push_back(GetSceneObject().Name() + " on");
    }
    void OnDisable() override {
        if (journal) journal->push_back(GetSceneObject().Name() + " off");
    }
};

TEST_F(GameUi, EachStateSwitchesItsPanelsInOrder) {
    std::vector<std::string> journal;
    std::map<std::string, Engine::SceneObject*> panel;
    for (const char* n : {"tapToPlay", "init", "battleReady", "battle", "building", "win", "lose", "waitOpponent", "vs",
                          "resources", "headquarter"}) {
        panel[n] = Object(n);
        panel[n]->AddComponent<PanelProbe>()->journal = &journal;
        panel[n]->SetActive(false);
    }
    SwitcherOf(panel);
    struct Step {
        S phase;
        std::vector<std::string> switched;
    };
    // The steps build on each other, each starting from the panels the last one left. Resources
    // stays on through Battle and Build, so it appears again only when Win turns it off.
    const Step steps[] = {
        {S::Init, {"init on", "resources on"}},
        {S::Battle, {"init off", "headquarter on", "battle on"}},
        {S::Build, {"battle off", "building on"}},
        {S::Win, {"building off", "headquarter off", "resources off", "win on"}},
    };
    for (const auto& step : steps) {
        // Also drops the entries made while the panels were switched off during set-up.
        journal.clear();
        EventRepository::GameProcessStateChanged().Raise(step.phase);
        EXPECT_EQ(journal, step.switched) << ToString(step.phase);
    }
    // The runtime outlives this journal and disables every probe as it tears the scene down.
    for (auto& [n, o] : panel) o->GetComponent<PanelProbe>()->journal = nullptr;
}

// A button at (200, 300) with a price of 5 on a double-scale canvas. The raw pointers refer to
// objects of the scene, which the fixture's runtime keeps.
class GameSlider : public GameTest::RuntimeFixture {
protected:
    GameSlider() {
        runtime.screen.width = 1440;
        runtime.screen.height = 2560; // twice the reference: scale factor 2
        Object("Game")->AddComponent<GameProcess>();
        canvas = Object("Canvas")->AddComponent<Engine::Canvas>();
        resources = Add<BaseResources>(Object("Player"), [](BaseResources& r) { r.isPlayer = true; });
        tutorial = Object("Tutorial");
        auto* button = Object("Button", &canvas->GetSceneObject());
        button->GetTransform().SetPosition({200, 300, 0});
        // Inactive while its components are added and filled in, so they wake together at the end
        // with their references and position in place.
        button->SetActive(false);
        auto* price = button->AddComponent<BuildingPrice>();
        price->price = 5;
        price->baseResources = resources;
        slider = button->AddComponent<HideBuildingUi>();
        slider->speed = 300;
        slider->canvas = canvas;
        slider->resources = resources;
        slider->dragTutorial = tutorial;
        button->SetActive(true);
        Frames(1);
    }
    float Y() const { return slider->GetTransform().Position().y; }

    Engine::Canvas* canvas;
    BaseResources* resources;
    Engine::SceneObject* tutorial;
    HideBuildingUi* slider;
};

TEST_F(GameSlider, HiddenPositionScalesWithTheCanvasAndSlidesSnapAtTheEnds) {
    ASSERT_FLOAT_EQ(canvas->ScaleFactor(), 2);
    EXPECT_EQ(slider->OriginPos(), glm::vec3(200, 300, 0));
    // At scale factor 2 the 830 pixels stand for 415 canvas units, which puts the hidden height at
    // -530.
    EXPECT_EQ(slider->HidePos(), glm::vec3(200, 300 - 830, 0));

    slider->StartShow(); // already shown: snaps and ends at once
    EXPECT_EQ(Y(), 300);
    slider->StartHide();
    EXPECT_FALSE(tutorial->ActiveSelf());
    // A speed of 300 a second at 30 frames a second is 10 pixels a step: 290 after the call, 280
    // after the next frame.
    EXPECT_FLOAT_EQ(Y(), 300 - 300.0f / 30); // the first step runs inside the call
    Frames(1);
    EXPECT_FLOAT_EQ(Y(), 300 - 2 * 300.0f / 30);
    // The whole way takes 83 steps, so 100 frames are enough to arrive, and more must not carry
    // the button past the end.
    Frames(100);
    EXPECT_EQ(slider->GetTransform().Position(), slider->HidePos());
    slider->StartHide();
    EXPECT_EQ(slider->GetTransform().Position(), slider->HidePos());

    // Reversing mid-way starts from where the button is, and ends exactly at the origin.
    slider->StartShow();
    // One step in the call and three in the frames bring the button from -530 to about -490.
    Frames(3);
    float mid = Y();
    EXPECT_GT(mid, -530);
    // The new slide has to replace the running one; its first step goes down at once, from the
    // middle and not from an end.
    slider->StartHide();
    EXPECT_LT(Y(), mid);
    slider->StartShow();
    Frames(100);
    EXPECT_EQ(slider->GetTransform().Position(), slider->OriginPos());

    // Disabled sliders ignore both, apart from the tutorial hint.
    tutorial->SetActive(true);
    slider->SetEnabled(false);
    slider->StartHide();
    Frames(5);
    EXPECT_EQ(Y(), 300);
    EXPECT_FALSE(tutorial->ActiveSelf());
}

TEST_F(GameSlider, BuildPhasePushesOutWhatThePlayerCannotAfford) {
    Phase().ApplyGameProcessState(S::Build);
    resources->AddGears(5);
    Frames(100);
    EXPECT_EQ(Y(), 300); // equal to the price: stays
    // Four gears against a price of 5: the slider hides by itself, with no call from the test.
    resources->AddGears(-1);
    Frames(100);
    EXPECT_EQ(slider->GetTransform().Position(), slider->HidePos());
    resources->AddGears(1);
    // The test asks for this show itself; with 5 gears again the button is not pushed back out.
    slider->StartShow();
    Frames(100);
    EXPECT_EQ(Y(), 300);
    // Re-enabling slides it back in.
    resources->AddGears(-5);
    Frames(100);
    slider->GetSceneObject().SetActive(false);
    // Refilled while the button is inactive, so that on waking it can be afforded and is not sent
    // out again.
    resources->AddGears(5);
    slider->GetSceneObject().SetActive(true);
    Frames(100);
    EXPECT_EQ(Y(), 300);
}

} // namespace
