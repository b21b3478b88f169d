// Faults that whole matches showed, each played on the shipped match scene through the real input
// path: a hold that outlived its battle, a delayed round end reaching into the next battle, the
// fog's first frame, a tap going under an advert.
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "App/InputScriptFeeder.h"
#include "App/MatchTools.h"
#include "Bot/BotView.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Services/AdvertService.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Games/BattleStateProcess.h"
#include "Game/Weapons/RocketFlight.h"
#include "GameTestKit.h"

using namespace Game;
using S = GameProcessStateEnum;
using Type = Engine::PointerEvent::Type;

namespace {

class MatchFaults : public GameTest::RuntimeFixture {
protected:
    // The headless game as the command line sets it up, with seed 1, playing a script of Tests/data.
    void Load(const std::string& script) {
        App::InputScriptFeeder::AddTo(runtime, std::string(SKYSALVO_TESTS_DIR) + "/data/" + script);
        App::AppOptions o;
        o.headless = true;
        o.seed = 1;
        o.keepNothing = true;
        o.assetsDir = SKYSALVO_SOURCE_ASSETS;
        App::SetUpGame(runtime, o);
        runtime.LoadSceneNow(0);
        launches = EventRepository::RocketStarted().Add([this](RocketFlight*, Engine::Transform*, bool isPlayer) {
            if (isPlayer) ++playerLaunches;
        });
    }
    S Current() { return Phase().CurrentGameProcessState(); }
    // Frames until the phase is `phase`, at most `limit`; false if it never came.
    bool RunTo(S phase, int limit = 20000) {
        for (int i = 0; i < limit && Current() != phase; ++i) Frames(1);
        return Current() == phase;
    }
    void Pointer(Type type, glm::vec2 at) { runtime.input.Queue({type, at, 0}); }
    void Tap(glm::vec2 at) {
        Pointer(Type::Down, at);
        Frames(1);
        Pointer(Type::Up, at);
        Frames(1);
    }
    glm::vec2 Button(const std::string& panel, const std::string& button) {
        for (int i = 0; i < 300; ++i, Frames(1))
            if (auto at = Bot::BotView().ButtonCentre(panel, button)) return *at;
        ADD_FAILURE() << panel << "/" << button << " never showed";
        return {};
    }
    static std::vector<RocketBuilding*> PlayerLaunchers() {
        std::vector<RocketBuilding*> out;
        for (auto* l : Engine::FindObjectsOfType<RocketBuilding>())
            if (l->isPlayer) out.push_back(l);
        return out;
    }

    int playerLaunches = 0;
    Engine::Connection launches;
};

// A hold whose launcher went out of use before the release (the last ready one lost under the
// finger) ends with that release: the tap on BATTLE that opens the next battle fires nothing.
TEST_F(MatchFaults, AHoldEndsWithItsReleaseEvenWithoutALauncherAndNeverFiresIntoTheNextBattle) {
    Load("opening.input");
    ASSERT_TRUE(RunTo(S::Battle));
    ASSERT_FALSE(PlayerLaunchers().empty());
    Frames(30);
    Pointer(Type::Down, {360, 640});
    Frames(15); // past the hold time
    for (auto* l : PlayerLaunchers()) l->ApplyShootReady(false);
    Frames(3);
    Pointer(Type::Up, {360, 640});
    Frames(1);
    ASSERT_EQ(playerLaunches, 0);
    ASSERT_TRUE(RunTo(S::Build));
    Tap(Button("Building Panel", "Battle Button"));
    ASSERT_EQ(Current(), S::Battle);
    Frames(10);
    EXPECT_EQ(playerLaunches, 0) << "the tap that started the battle launched a rocket";
}

// The delayed end of a round belongs to its battle. Today's launchers leave the rocket counts
// alone; a side whose shooter spends them (one asset change away) brings both to 0, and the
// delayed end must not reach into the next battle, started at once, a second old.
TEST_F(MatchFaults, ADelayedRoundEndNeverCutsALaterBattleShort) {
    Load("opening.input");
    auto* process = Engine::FindObjectOfType<BattleStateProcess>();
    ASSERT_TRUE(process && process->playerResources && process->enemyResources);
    process->delay = 3;
    ASSERT_TRUE(RunTo(S::Battle));
    Frames(30);
    Pointer(Type::Down, {360, 640}); // fire the one launcher, anywhere
    Frames(15);
    Pointer(Type::Up, {360, 640});
    Frames(25); // the opponent has fired too
    for (BaseResources* side : {process->playerResources.Get(), process->enemyResources.Get()})
        side->AddRockets(-side->Rockets());
    ASSERT_TRUE(RunTo(S::Build));
    Tap(Button("Building Panel", "Battle Button"));
    ASSERT_EQ(Current(), S::Battle);
    for (int f = 0; f < 75 && Current() == S::Battle; ++f) Frames(1);
    EXPECT_EQ(Current(), S::Battle) << "at " << runtime.time.time << " s, the player's launcher still loaded";
}

// What the frame draws: a renderer or an effect that is live.
bool Drawn(const Engine::SceneObject& o) {
    for (auto* r : o.GetComponentsInChildren<Engine::Renderer>())
        if (r->IsLive()) return true;
    for (auto* p : o.GetComponentsInChildren<Engine::ParticleSystem>())
        if (p->IsLive()) return true;
    return false;
}

// An opponent building is hidden from the very frame it is made in, at the opening and at every
// build phase, until a landing uncovers it.
TEST_F(MatchFaults, TheOpponentsNewBuildingsAreNeverDrawnThroughTheFog) {
    Load("passive-loss.input");
    int checked = 0;
    for (int f = 0; f < 3000 && Current() != S::Lose; ++f) {
        Frames(1);
        for (auto* b : Engine::FindObjectsOfType<BaseBuilding>()) {
            auto* state = b->GetComponent<EnemyBuildingVisibleState>();
            if (b->isPlayer || !state || state->IsVisible()) continue;
            ++checked;
            EXPECT_FALSE(Drawn(b->GetSceneObject()))
                << b->GetSceneObject().Name() << " drawn at frame " << runtime.time.frameCount;
        }
    }
    EXPECT_GT(checked, 0);
}

// While an opponent's rocket is hidden (the first half of its flight), none of its sounds says
// where it is: nothing of it plays off the middle, from whichever launcher it left.
TEST_F(MatchFaults, AHiddenOpponentRocketIsHeardFromNowhereInParticular) {
    Load("passive-loss.input");
    auto mixer = std::make_shared<Engine::AudioMixer>();
    Engine::Audio::Install(mixer);
    int heard = 0, offCentre = 0;
    for (int f = 0; f < 3000 && Current() != S::Lose; ++f) {
        Frames(1);
        for (auto* rocket : Engine::FindObjectsOfType<RocketFlight>()) {
            if (rocket->IsPlayer() || rocket->Progress() >= 0.5f) continue;
            offCentre += std::abs(rocket->GetTransform().Position().x) > 0.5f;
            for (auto* sound : rocket->GetSceneObject().GetComponentsInChildren<Engine::SoundSource>()) {
                if (!sound->IsLive() || !sound->Voice()) continue;
                ++heard;
                EXPECT_EQ(sound->Pan(), 0) << sound->GetSceneObject().Name() << " at frame " << runtime.time.frameCount;
            }
        }
    }
    EXPECT_GT(heard, 0);
    EXPECT_GT(offCentre, 0) << "no hidden rocket flew off the middle";
}

// Whoever presses, a press while an advert shows goes to the advert: the bot, losing, closes the
// interstitial with a tap as a person would, and only then presses TRY AGAIN, so no advert is left
// over the next start screen.
TEST_F(MatchFaults, APressWhileAnAdvertShowsClosesItAndReachesNothingBeneath) {
    App::AppOptions o;
    o.headless = true;
    o.seed = 1;
    o.bot = "passive";
    o.keepNothing = true;
    o.assetsDir = SKYSALVO_SOURCE_ASSETS;
    App::SetUpGame(runtime, o);
    App::AddMatchTools(runtime, o);
    runtime.LoadSceneNow(0);
    ASSERT_TRUE(RunTo(S::Lose, 40000));
    auto showing = [] {
        auto overlay = Engine::AdvertService::Current().Overlay();
        return overlay && overlay->showing;
    };
    ASSERT_TRUE(showing());
    const double shownAt = runtime.time.realtimeSinceStartup;
    while (showing() && Current() == S::Lose) Frames(1);
    EXPECT_EQ(Current(), S::Lose) << "TRY AGAIN was pressed under the advert";
    EXPECT_LT(runtime.time.realtimeSinceStartup - shownAt, 4.0) << "the advert was left to run out, not tapped";
    ASSERT_TRUE(RunTo(S::TapToPlay, 600));
    EXPECT_FALSE(showing());
}

} // namespace
