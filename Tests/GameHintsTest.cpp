// The hints and labels around the build panel.
#include "Engine/Animation/Animation.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"
#include "Game/Buildings/BuildingPrice.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Buildings/PreviewBuildingTrigger.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Inventory/PlayerBuildingInventory.h"
#include "Game/Islands/IslandBuildings.h"
#include "Game/Ui/Hints/DragTutorUi.h"
#include "Game/Ui/Hints/InitBaseCounterUi.h"
#include "Game/Ui/Hints/PlayerResourceUi.h"
#include "Game/Ui/Hints/RocketHintUi.h"
#include "GameTestKit.h"

using namespace Game;
using S = GameProcessStateEnum;

namespace {

// Checks the hints beside the build panel on hand-made objects instead of the shipped scene. The
// fixture supplies the player's resources, an IslandBuildings and two building templates; a test
// then raises phases, changes gears or places buildings and reads back what the hint or label
// shows. Some reactions come inside the call that causes them and are checked at once, while
// others need a frame to pass first, so the Frames calls between a change and its check matter.
// Each hint gets its references in the callback given to Add.
class BuildHints : public GameTest::RuntimeFixture {
protected:
    BuildHints() {
        player = Add<BaseResources>(Object("Player"), [](BaseResources& r) { r.isPlayer = true; });
        Add<IslandBuildings>(Object("Island Buildings"), [](IslandBuildings&) {});
        launcher = &Template<RocketBuilding>("Launcher");
        headquarters = &Template<HeadquartersBuilding>("Headquarters");
    }
    // Raises the event itself instead of calling ApplyGameProcessState, so components learn of the
    // phase from the event alone and none of the state's own work, such as build credit, mixes
    // into the gear counts.
    void Phase(S s) { EventRepository::GameProcessStateChanged().Raise(s); }
    // Goes through IslandBuildings, so the placing is announced as in a match. The cast gives null
    // for anything but a launcher, which is why tests that place headquarters ignore the result.
    // Everything lands on the origin; these tests count buildings and don't care where they stand.
    RocketBuilding* Place(Engine::SceneObject& t, bool isPlayer) {
        auto* b = Engine::FindObjectOfType<IslandBuildings>()->ApplyBuilding(t, isPlayer, {0, 0, 0});
        return dynamic_cast<RocketBuilding*>(b);
    }

    BaseResources* player = nullptr;
    // Templates to copy from, not buildings in play: each Place makes a new building, so one
    // template can serve both sides.
    Engine::SceneObject* launcher = nullptr;
    Engine::SceneObject* headquarters = nullptr;
};

TEST_F(BuildHints, ArrowShowsOnlyWithoutLauncherDragAndShortage) {
    auto* tag = Add<BuildingPrice>(Object("Launcher Price"), [&](BuildingPrice& p) {
        // Ten is the threshold for the whole test: 10 gears are just enough, 9 are one short.
        p.price = 10;
        p.baseResources = player;
    });
    auto* arrowObject = Object("Arrow");
    auto* arrow = arrowObject->AddComponent<Engine::Image>();
    auto* animation = arrowObject->AddComponent<Engine::Animation>();
    // With automatic play off, a playing animation can only have been started by the hint.
    animation->playAutomatically = false;
    animation->clip = std::make_shared<Engine::AnimationClip>();
    animation->clip->length = 1;
    // Looping keeps the one-second clip from running out, so when it is found stopped, the hint
    // stopped it.
    animation->clip->loop = true;
    arrow->SetEnabled(false);
    auto* hint = Add<RocketHintUi>(Object("Hint"), [&](RocketHintUi& h) {
        h.Arrow = arrow;
        h.resources = player;
        h.price = tag;
    });
    Frames(1);
    // Exactly the price, so from here the phase alone holds the arrow back.
    player->AddGears(10);
    Phase(S::Init);
    Frames(1);
    EXPECT_FALSE(hint->IsShown()); // not a build phase

    Phase(S::Build);
    Frames(1);
    EXPECT_TRUE(hint->IsShown());
    EXPECT_TRUE(animation->IsPlaying());

    // Short of the price.
    player->AddGears(-1);
    Frames(1);
    EXPECT_FALSE(hint->IsShown());
    EXPECT_FALSE(animation->IsPlaying());
    player->AddGears(1);
    Frames(1);
    EXPECT_TRUE(hint->IsShown());

    // Dragging another kind leaves it; a launcher being dragged hides it.
    auto* other = Object("Headquarters Preview");
    // Both previews in this step carry the same trigger component, so the hint has to tell a
    // launcher from another kind by something else.
    other->AddComponent<PreviewBuildingTrigger>();
    Frames(1);
    EXPECT_TRUE(hint->IsShown());
    Engine::Destroy(other);
    auto& launcherView = *templates.emplace_back(std::make_unique<Engine::SceneObject>("Rocket Preview"));
    launcherView.AddComponent<PreviewBuildingTrigger>();
    auto* preview = Engine::Instantiate(launcherView);
    Frames(1);
    EXPECT_FALSE(hint->IsShown());
    Engine::Destroy(preview);
    // A destroyed object goes at the end of its frame, so the second frame is the first sure to
    // run without it.
    Frames(2);
    EXPECT_TRUE(hint->IsShown());

    // The opponent's launcher does not count; the player's does.
    Place(*launcher, false);
    Frames(1);
    EXPECT_TRUE(hint->IsShown());
    auto* own = Place(*launcher, true);
    Frames(1);
    EXPECT_FALSE(hint->IsShown());
    Engine::Destroy(&own->GetSceneObject());
    Frames(2);
    EXPECT_TRUE(hint->IsShown());

    Phase(S::Battle);
    Frames(1);
    EXPECT_FALSE(hint->IsShown());
    EXPECT_FALSE(animation->IsPlaying());

    // Outside Build and Battle the arrow keeps what it had.
    Phase(S::Build);
    Frames(1);
    ASSERT_TRUE(hint->IsShown());
    Phase(S::Win);
    // In Build this shortage would hide the arrow and stop its animation; in Win both must stay.
    player->AddGears(-10);
    Frames(1);
    EXPECT_TRUE(hint->IsShown());
    EXPECT_TRUE(animation->IsPlaying());
}

TEST_F(BuildHints, LauncherLabelCountsAllWhileBuildingAndTheReadyInBattle) {
    auto* gears = Object("Gears")->AddComponent<Engine::Text>();
    auto* rockets = Object("Rockets")->AddComponent<Engine::Text>();
    Add<PlayerResourceUi>(Object("Resources"), [&](PlayerResourceUi& u) {
        u.gearsText = gears;
        u.rocketsText = rockets;
        u.playerResources = player;
    });
    Frames(1);
    EXPECT_EQ(gears->GetText(), "0");
    player->AddGears(7);
    // No frame runs in between: the gears label changes within AddGears.
    EXPECT_EQ(gears->GetText(), "7");

    auto* ready = Place(*launcher, true);
    Place(*launcher, true);
    Place(*launcher, false);
    // Of three launchers two are the player's and one of those is ready, so the label reads 2
    // while building and 1 in battle.
    ready->ApplyShootReady(true);
    Frames(1);
    EXPECT_EQ(rockets->GetText(), "2"); // Init, before any phase was announced
    Phase(S::Build);
    Frames(1);
    EXPECT_EQ(rockets->GetText(), "2");
    Phase(S::Battle);
    Frames(1);
    EXPECT_EQ(rockets->GetText(), "1");
    // Outside those phases the rocket count written last stays.
    Phase(S::Win);
    // With the battle over, the label shows the resources' own rocket count again, no longer a
    // count of launchers.
    player->AddRockets(5);
    Frames(1);
    EXPECT_EQ(rockets->GetText(), std::to_string(player->Rockets()));
    // Guards the check above: were the count 1, the text left over from the battle would match it
    // too.
    EXPECT_NE(player->Rockets(), 1);
}

TEST_F(BuildHints, ResourceLabelsStopFollowingOnceDisabled) {
    auto* gears = Object("Gears")->AddComponent<Engine::Text>();
    auto* rockets = Object("Rockets")->AddComponent<Engine::Text>();
    player->AddGears(3);
    auto* ui = Add<PlayerResourceUi>(Object("Resources"), [&](PlayerResourceUi& u) {
        u.gearsText = gears;
        u.rocketsText = rockets;
        u.playerResources = player;
    });
    Frames(1);
    EXPECT_EQ(gears->GetText(), "3");
    ui->SetEnabled(false);
    player->AddGears(4);
    EXPECT_EQ(gears->GetText(), "3");
    // Enabling again does not resume the following. The gears are at 8 by the end (3 + 4 + 1), yet
    // the label still reads 3.
    ui->SetEnabled(true);
    Frames(1);
    player->AddGears(1);
    EXPECT_EQ(gears->GetText(), "3");
}

TEST_F(BuildHints, DragTutorialGoesAtThePlayersFirstBuilding) {
    auto* tutorial = Object("Drag Tutorial");
    tutorial->AddComponent<DragTutorUi>();
    // The two placings differ only in side, so it is the player's own building that ends the
    // tutorial. No frame is stepped, so it must react during the placing.
    Place(*headquarters, false);
    EXPECT_TRUE(tutorial->ActiveSelf());
    Place(*headquarters, true);
    EXPECT_FALSE(tutorial->ActiveSelf());
}

TEST_F(BuildHints, OwedHeadquartersCounterFollowsTheInventory) {
    auto* inventory = Add<PlayerBuildingInventory>(Object("Inventory"), [](PlayerBuildingInventory& i) {
        i.initHeadquartersCount = 2;
        i.initRocketCount = 1;
    });
    auto* o = Object("Counter");
    auto* label = o->AddComponent<Engine::Text>();
    // A word the counter would not write itself, so as long as it stands the counter has written
    // nothing, neither on creation nor for a launcher.
    label->text = "two";
    Add<InitBaseCounterUi>(o, [&](InitBaseCounterUi& c) { c.inventory = inventory; });
    EXPECT_EQ(label->GetText(), "two");
    Place(*launcher, true);
    EXPECT_EQ(label->GetText(), "two");
    // Two are owed, so the first placing leaves 2 - 1 = 1 and the second 0.
    Place(*headquarters, true);
    EXPECT_EQ(label->GetText(), "1");
    Place(*headquarters, true);
    EXPECT_EQ(label->GetText(), "0");
}

} // namespace
