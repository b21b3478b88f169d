// Islands under the pointer, and what each side's buildings show, in the shipped scene.
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/Template.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Game/Buildings/BuildingVisibleState.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Islands/IslandBuildings.h"
#include "Game/Islands/IslandPart.h"
#include "Game/Islands/IslandPartHover.h"
#include "Game/Ui/HideBuildingUi.h"
#include "GameTestKit.h"

using namespace Game;
using S = GameProcessStateEnum;

namespace {

// Checks the islands and buildings in two settings. The first fixture loads the shipped scene and
// sends pointer presses through the real camera, to see which island lights up, what each side's
// buildings show and how a build button slides. The second, further down, builds single islands
// and buildings by hand, so that material slots and optional parts can be chosen freely. In both,
// the side given to an object decides what it shows, and it is set before the frames or calls that
// act on it.
class GameIslands : public GameTest::RuntimeFixture {
protected:
    GameIslands() {
        assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
        runtime.SetSceneList(assets.SceneList());
        runtime.LoadSceneNow(0);
        Frames(2);
    }
    const Engine::SceneObject& Prefab(const std::string& name) { return *assets.Load<Engine::Template>(name)->root; }
    // Goes by child order under "Islands": 0 is the player's island and 1 the opponent's, which
    // the cases below rely on.
    IslandPartHover* Hover(int i) { return Engine::Find("Islands")->Child(size_t(i))->GetComponent<IslandPartHover>(); }
    // Projects the world point to the screen and drops the depth. The pointer stays down until
    // Release, because the light lasts only while it is held.
    void Press(glm::vec3 world) {
        glm::vec3 p = Engine::Camera::Main()->WorldToScreenPoint(world);
        runtime.input.Queue({Engine::PointerEvent::Type::Down, {p.x, p.y}, 0});
        Frames(1);
    }
    // Lets go where the pointer already is, so no movement comes into it.
    void Release() {
        runtime.input.Queue({Engine::PointerEvent::Type::Up, runtime.input.PointerPosition(), 0});
        Frames(1);
    }
    // Declared last but bound before the constructor's body runs, as member initialisers are; the
    // body already uses it to set the root and the scene list.
    Engine::AssetLibrary& assets = runtime.Global<Engine::AssetLibrary>();
};

TEST_F(GameIslands, HeldPointerLightsThePartThePhaseAllows) {
    const glm::vec3 playerCentre{0, 0, -7.45f}, enemyCentre{0, 0, -1};
    struct Case {
        S phase;
        glm::vec3 at;
        bool player, enemy;
    };
    // Build lights the player's island and Battle the opponent's. A press on the other island, or
    // in another phase, lights neither.
    const Case cases[] = {
        {S::Build, playerCentre, true, false},       {S::Build, enemyCentre, false, false},
        {S::Battle, enemyCentre, false, true},       {S::Battle, playerCentre, false, false},
        {S::Init, playerCentre, false, false}, // nothing is being dragged
        {S::BattleReady, enemyCentre, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.phase));
        EventRepository::GameProcessStateChanged().Raise(c.phase);
        Press(c.at);
        EXPECT_EQ(Hover(0)->IsHover(), c.player);
        EXPECT_EQ(Hover(1)->IsHover(), c.enemy);
        // Picks the island that should be lit. When neither should be, it falls to the opponent's,
        // which must then have its plain white colour.
        auto* renderer = Hover(c.player ? 0 : 1)->GetComponent<Engine::MeshRenderer>();
        // The condition reads as (player or enemy) ? hover : white. The hover colour comes from
        // the player's island in both cases, so the two islands must share it.
        EXPECT_EQ(renderer->color, c.player || c.enemy ? Hover(0)->hoverColor : glm::vec4(1));
        Release();
        EXPECT_FALSE(Hover(0)->IsHover());
        EXPECT_FALSE(Hover(1)->IsHover());
        EXPECT_EQ(renderer->color, glm::vec4(1));
    }
    // The light is only seen: a run no one watches casts no ray for it.
    runtime.SetUnwatched(true);
    EventRepository::GameProcessStateChanged().Raise(S::Build);
    // The same phase and point as the first case, which did light the island, so being unwatched
    // is all that differs.
    Press(playerCentre);
    EXPECT_FALSE(Hover(0)->IsHover());
}

TEST_F(GameIslands, EachSideKeepsItsOwnVisibilityComponent) {
    auto* place = Engine::FindObjectOfType<IslandBuildings>();
    auto* mine = place->ApplyBuilding(Prefab("Headquarters"), true, {0, 0, -7});
    auto* theirs = Engine::Instantiate(Prefab("Launcher"), {0, 0, -1}, glm::quat(1, 0, 0, 0), Engine::Find("Buildings"))
                       ->GetComponent<RocketBuilding>();
    // Set before any frame runs, so the frames below already treat the launcher as the opponent's.
    theirs->isPlayer = false;
    Frames(2);
    EXPECT_NE(mine->GetComponent<BuildingVisibleState>(), nullptr);
    EXPECT_EQ(mine->GetComponent<EnemyBuildingVisibleState>(), nullptr);
    EXPECT_EQ(theirs->GetComponent<BuildingVisibleState>(), nullptr);
    auto* hidden = theirs->GetComponent<EnemyBuildingVisibleState>();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsVisible());
    // Hiding turns off the two renderers, and SetVisibleState has to bring both back.
    EXPECT_FALSE(hidden->meshRenderer->Enabled());
    EXPECT_FALSE(hidden->meshRenderer2->Enabled());
    hidden->SetVisibleState();
    EXPECT_TRUE(hidden->IsVisible());
    EXPECT_TRUE(hidden->meshRenderer->Enabled());
    EXPECT_TRUE(hidden->meshRenderer2->Enabled());

    // The launcher has been made visible by now, so what follows is down to readiness alone: the
    // rocket object appears and goes with the flag, with no frame needed.
    EXPECT_FALSE(theirs->rocket->ActiveSelf());
    theirs->ApplyShootReady(true);
    EXPECT_TRUE(theirs->IsShootReady());
    EXPECT_TRUE(theirs->rocket->ActiveSelf());
    theirs->ApplyShootReady(false);
    EXPECT_FALSE(theirs->rocket->ActiveSelf());
}

TEST_F(GameIslands, BuildButtonsSlideFromWhereTheLayoutPutThem) {
    Phase().ApplyGameProcessState(S::Build);
    BaseResources* player = nullptr;
    for (auto* r : Engine::FindObjectsOfType<BaseResources>())
        if (r->IsPlayer()) player = r;
    EXPECT_GE(player->Gear(), 10); // the first build credit
    // Leaves exactly zero gears whatever the credit was, so the factory can't be afforded and its
    // button slides away without being told to.
    player->AddGears(-player->Gear());
    auto* slider = Engine::Find("Canvas/Building Panel/Factory Button")->GetComponent<HideBuildingUi>();
    EXPECT_EQ(slider->OriginPos().y, 74); // the authored anchored height, at scale 1
    // 74 - 415 = -341, measured from the resting height the layout gave, not from a fixed place on
    // screen.
    EXPECT_EQ(slider->HidePos().y, 74 - 415);
    Frames(30);
    EXPECT_EQ(slider->GetTransform().Position(), slider->HidePos());
    // Paid in before StartShow, since the lack of gears is what sent the button down.
    player->AddGears(10);
    slider->StartShow();
    Frames(30);
    // Compared exactly: the slide must finish on its target, not merely near it.
    EXPECT_EQ(slider->GetTransform().Position(), slider->OriginPos());
}

class GameIslandDressing : public GameTest::RuntimeFixture {
protected:
    // Each call makes a separate material. The test compares shared pointers, so it is the
    // identity of a material that counts and not its shade.
    static std::shared_ptr<Engine::Material> Paint(float shade) {
        auto m = std::make_shared<Engine::Material>();
        m->color = glm::vec4(shade);
        return m;
    }
};

TEST_F(GameIslandDressing, EachSideGetsItsBorderAndSurfaceAndFurtherSlotsStay) {
    auto playerSurface = Paint(0.1f), playerBorder = Paint(0.2f), enemySurface = Paint(0.3f), enemyBorder = Paint(0.4f);
    auto authored = Paint(0.5f), extra = Paint(0.6f);
    for (bool side : {true, false}) {
        SCOPED_TRACE(side ? "player" : "opponent");
        auto* body = Object("Body");
        auto* renderer = body->AddComponent<Engine::MeshRenderer>();
        // Three slots, of which the first two are to be replaced and the third kept.
        renderer->SetMaterials({authored, authored, extra});
        auto* part = Add<IslandPart>(body, [&](IslandPart& p) {
            p.clouds = Object("Clouds");
            p.buildPoints = Object("Points");
            p.playerMaterial = playerSurface;
            p.playerMaterial_border = playerBorder;
            p.enemyMaterial = enemySurface;
            p.enemyMaterial_border = enemyBorder;
        });
        // Slot 0 takes the border and slot 1 the surface. For the player, shades 0.5, 0.5, 0.6
        // become 0.2, 0.1, 0.6; for the opponent, 0.4, 0.3, 0.6.
        part->ApplyPlayerState(side);
        EXPECT_EQ(part->IsPlayer(), side);
        EXPECT_EQ(renderer->Materials(),
                  (std::vector<std::shared_ptr<Engine::Material>>{side ? playerBorder : enemyBorder,
                                                                  side ? playerSurface : enemySurface, extra}));
        // Clouds and build points follow the same rule: off on the player's island, on over the
        // opponent's.
        EXPECT_EQ(part->clouds->ActiveSelf(), !side);
        EXPECT_EQ(part->buildPoints->ActiveSelf(), !side);
    }
}

TEST_F(GameIslandDressing, HiddenOpponentBuildingWithoutOptionalPartsAndWithAnEffect) {
    for (bool withExtras : {false, true}) {
        SCOPED_TRACE(withExtras ? "second renderer and effect" : "main renderer only");
        auto* object = Object("Building");
        // Kept inactive until the fields are filled, so the visibility component first runs with
        // its renderers in place.
        object->SetActive(false);
        object->AddComponent<HeadquartersBuilding>()->isPlayer = false;
        auto* main = object->AddComponent<Engine::MeshRenderer>();
        // Roof and smoke exist in both passes but are handed to the component only in the second.
        auto* second = Object("Roof", object)->AddComponent<Engine::MeshRenderer>();
        auto* effect = Object("Smoke", object);
        auto* hidden = object->AddComponent<EnemyBuildingVisibleState>();
        hidden->meshRenderer = main;
        if (withExtras) {
            hidden->meshRenderer2 = second;
            hidden->particleSystem = effect;
        }
        object->SetActive(true);
        Frames(1);
        EXPECT_FALSE(main->Enabled());
        // In the first pass both stay on although they are children of the hidden building: hiding
        // touches what the component was given and does not search below it.
        EXPECT_EQ(second->Enabled(), !withExtras);
        EXPECT_EQ(effect->ActiveSelf(), !withExtras);
        hidden->SetVisibleState();
        hidden->SetVisibleState(); // twice changes nothing more
        EXPECT_TRUE(hidden->IsVisible());
        EXPECT_TRUE(main->Enabled());
        EXPECT_TRUE(second->Enabled());
        EXPECT_TRUE(effect->ActiveSelf());
    }
}

} // namespace
