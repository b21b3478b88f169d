// Drops that must not build: onto a building the physics step has not caught up with, and plain
// taps on a build button. And build buttons that must follow a new screen size. All through the
// shipped match scene and the real input path.
#include "App/InputScriptFeeder.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Core/InputScript.h"
#include "Engine/Random/Random.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Ui/HideBuildingUi.h"
#include "GameTestKit.h"

using namespace Game;
using S = GameProcessStateEnum;

namespace {

// Load starts the scene with a script, then RunScript plays it to the end or RunUntil stops it
// midway, and the static helpers read what stands on the island.
class PlacementFaults : public GameTest::RuntimeFixture {
protected:
    // Loads the match scene with a script of Tests/data and a fixed frame duration.
    void Load(const std::string& script, double dt = 1.0 / 30.0) {
        Engine::Random::Seed(1);
        // Fixed frame lengths make the script's events fall on the same frames in every run.
        runtime.SetClock(std::make_unique<Engine::FixedClock>(dt));
        auto& assets = runtime.Global<Engine::AssetLibrary>();
        assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
        runtime.SetSceneList(assets.SceneList());
        // Attached before the scene loads, so the script can feed input from the first frame.
        feeder = &App::InputScriptFeeder::AddTo(runtime, std::string(SKYSALVO_TESTS_DIR) + "/data/" + script);
        runtime.LoadSceneNow(0);
    }
    // Stops at the first frame whose game time reaches the given second, so it may overshoot by
    // less than a frame.
    void RunUntil(double seconds) {
        while (runtime.time.time < seconds) Frames(1);
    }
    // The limit keeps a script that never finishes from hanging the test. Ten more frames let the
    // last release take effect.
    void RunScript() {
        for (int i = 0; i < 5000 && !feeder->Finished(); ++i) Frames(1);
        Frames(10);
    }
    static std::vector<glm::vec3> PlayerHeadquarters() {
        std::vector<glm::vec3> at;
        for (auto* h : Engine::FindObjectsOfType<HeadquartersBuilding>())
            if (h->isPlayer) at.push_back(h->GetTransform().Position());
        return at;
    }
    static int PlayerLaunchers() {
        int n = 0;
        for (auto* r : Engine::FindObjectsOfType<RocketBuilding>()) n += r->isPlayer;
        return n;
    }
    // Compares each pair once. Anything within half a unit counts as the same spot.
    static void ExpectApart(const std::vector<glm::vec3>& at) {
        for (size_t i = 0; i < at.size(); ++i)
            for (size_t j = i + 1; j < at.size(); ++j) EXPECT_GT(glm::distance(at[i], at[j]), 0.5f) << i << " " << j;
    }
    Engine::SceneObject* Find(const std::string& path) { return Engine::Find(path); }

    // Not owned, and null until Load has run.
    App::InputScriptFeeder* feeder = nullptr;
};

TEST_F(PlacementFaults, DropsWithinOneFrameStillSeeWhatStandsThere) {
    Load("placement-one-frame.input");
    RunScript();
    auto heads = PlayerHeadquarters();
    // Two headquarters and not three: one drop onto an occupied spot has to leave no building
    // behind.
    EXPECT_EQ(heads.size(), 2u) << "the second drop onto the same spot must be refused";
    ExpectApart(heads);
    EXPECT_EQ(Phase().CurrentGameProcessState(), S::Init);
}

TEST_F(PlacementFaults, ADropOntoABuildingIsRefusedWhateverTheStepCycle) {
    // Frames of 0.01 s instead of 1/30 change how frames and physics steps fall against each
    // other.
    Load("placement-drop-on-building.input", 0.01);
    RunScript();
    EXPECT_EQ(PlayerHeadquarters().size(), 1u);
}

TEST_F(PlacementFaults, TappingTheOpeningButtonsPlacesNothing) {
    Load("placement-taps.input");
    RunScript();
    EXPECT_TRUE(PlayerHeadquarters().empty());
    EXPECT_EQ(PlayerLaunchers(), 0);
    EXPECT_EQ(Phase().CurrentGameProcessState(), S::Init);
    // The buttons stay as they were: both back in place, ready for a real drag.
    for (const char* path : {"Canvas/Init Panel/Headquarters Button", "Canvas/Init Panel/Launcher Button"}) {
        auto* slider = Find(path)->GetComponent<HideBuildingUi>();
        // Exact equality on purpose: a button that stopped just short of its place would fail.
        EXPECT_EQ(slider->GetTransform().Position(), slider->OriginPos()) << path;
    }
}

TEST_F(PlacementFaults, TappingTheBuildPanelButtonsPlacesAndPaysNothing) {
    Load("opening.input");
    RunScript();
    ASSERT_EQ(Phase().CurrentGameProcessState(), S::Battle);
    // The script ends in battle, so the build phase is applied by hand to bring up the panel.
    Phase().ApplyGameProcessState(S::Build);
    Frames(30); // the panel slides in
    BaseResources* player = nullptr;
    for (auto* r : Engine::FindObjectsOfType<BaseResources>())
        if (r->IsPlayer()) player = r;
    ASSERT_NE(player, nullptr);
    // With plenty of gears, an unchanged count cannot be explained by a lack of money.
    player->AddGears(1000); // every button affordable
    Frames(30);
    // Read after the frames above, so that each tap is compared with a settled state.
    const int gears = player->Gear();
    const size_t buildings = Engine::FindObjectsOfType<BaseBuilding>().size();
    for (const char* name : {"Launcher Button", "Factory Button", "Abm Button"}) {
        auto* button = Find(std::string("Canvas/Building Panel/") + name);
        ASSERT_NE(button, nullptr) << name;
        const glm::vec2 at = button->GetComponent<Engine::UiRect>()->ScreenRect().Center();
        // Down and up at the same point, three frames apart: a press without any drag. The 20
        // frames afterwards give a wrongly started building time to show up.
        runtime.input.Queue({Engine::PointerEvent::Type::Down, at});
        Frames(3);
        runtime.input.Queue({Engine::PointerEvent::Type::Up, at});
        Frames(20);
        EXPECT_EQ(player->Gear(), gears) << name;
        EXPECT_EQ(Engine::FindObjectsOfType<BaseBuilding>().size(), buildings) << name;
    }
}

TEST_F(PlacementFaults, ButtonsSlideToTheNewLayoutAfterAScreenChange) {
    Load("placement-resize.input");
    const char* paths[] = {"Canvas/Init Panel/Headquarters Button", "Canvas/Init Panel/Launcher Button"};
    // The field holds the layout's own position, while the method gives the current one, including
    // the slide.
    auto authored = [&](const char* path) { return Find(path)->GetComponent<Engine::UiRect>()->anchoredPosition; };
    auto live = [&](const char* path) { return Find(path)->GetComponent<Engine::UiRect>()->AnchoredPosition(); };
    RunUntil(11.9); // held since 10.5 s: slid out at the new size
    // Makes sure that the script has really changed the screen; otherwise the positions below
    // would be those of the old layout.
    ASSERT_EQ(runtime.screen.width, 1440);
    for (const char* path : paths) {
        // Hidden means moved down by hideDistance from the layout's place, with x unchanged.
        const glm::vec2 expected = authored(path) - glm::vec2(0, HideBuildingUi::hideDistance);
        EXPECT_NEAR(live(path).x, expected.x, 0.01f) << path;
        EXPECT_NEAR(live(path).y, expected.y, 0.01f) << path;
    }
    RunScript(); // released: slid back in
    for (const char* path : paths) {
        EXPECT_NEAR(live(path).x, authored(path).x, 0.01f) << path;
        EXPECT_NEAR(live(path).y, authored(path).y, 0.01f) << path;
    }
    // The drag was let go without leaving a headquarters behind.
    EXPECT_TRUE(PlayerHeadquarters().empty());
}

} // namespace
