// Building by drag, through queued pointer events: press on the button widget, move, release.
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/Template.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Buildings/BuildButton.h"
#include "Game/Buildings/BuildingPrice.h"
#include "Game/Buildings/BuildingVisibleState.h"
#include "Game/Buildings/DisallowBuild.h"
#include "Game/Buildings/FireEarthBuildRange.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Buildings/PreviewBuildBuildings.h"
#include "Game/Buildings/PreviewBuildingTrigger.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Enemy/BuildingPoint.h"
#include "Game/Inventory/PlayerBuildingInventory.h"
#include "Game/Islands/IslandBuildings.h"
#include "Game/Islands/IslandPart.h"
#include "Game/Islands/IslandShore.h"
#include "Game/Ui/HideBuildingUi.h"
#include "GameTestKit.h"

using namespace Game;
using Engine::PointerEvent;

namespace {

// A camera straight above the origin: 128 screen pixels per world unit, the screen centre (360,
// 640) over (0, 0). The player's island covers x, z in [-2, 2]; the opponent's lies at z 6..10.
class Construction : public GameTest::RuntimeFixture {
protected:
    // FingerOver scales world units by this. It follows from the camera below: 1280 pixels of
    // height over 2 * 5 = 10 units.
    static constexpr float pixelsPerUnit = 128;

    Construction() {
        auto* cam = Object("Camera");
        cam->GetTransform().SetPosition({0, 20, 0});
        cam->GetTransform().SetEulerAngles({90, 0, 0});
        cam->AddComponent<Engine::Camera>()->orthographicSize = 5;
        // The islands go in before the tests add buttons or blockers. They differ in isPlayer and
        // place alone, so a drop refused on the second one is refused for its owner.
        Island("Player Island", true, {0, 0, 0});
        Island("Enemy Island", false, {0, 0, 8});

        player = Add<BaseResources>(Object("Player"), [](BaseResources& r) { r.isPlayer = true; });
        inventory = Add<PlayerBuildingInventory>(Object("Inventory"), [](PlayerBuildingInventory& i) {
            // These counts are what the counters show at first: "2" on a headquarters button and
            // "1" on a launcher button.
            i.initHeadquartersCount = 2;
            i.initRocketCount = 1;
        });
        auto* root = Object("Buildings");
        Add<IslandBuildings>(Object("Island Buildings"), [&](IslandBuildings& b) { b.buildingsRoot = root; });
        mover = Object("Preview Mover")->AddComponent<PreviewBuildBuildings>();

        auto& hq = Template<HeadquartersBuilding>("Headquarters");
        // The placed building carries a box of the same size as the preview's, so two of them
        // overlap when their centres are less than 0.5 apart on both axes. The blocker test
        // depends on that.
        hq.AddComponent<Engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        hq.AddComponent<BuildingVisibleState>();
        building = &hq;

        // The preview is put into templates so that the fixture owns it. The reference is to the
        // heap object and not to the vector's slot, so it stays valid when later templates make
        // the vector grow.
        auto& view = *templates.emplace_back(std::make_unique<Engine::SceneObject>("Headquarters Preview"));
        auto* trigger = view.AddComponent<PreviewBuildingTrigger>();
        auto* box = view.AddComponent<Engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {0.5f, 0.5f, 0.5f};
        auto* body = view.AddChild(std::make_unique<Engine::SceneObject>("Body"));
        // normal and stop are created by their member initializers, which run before this
        // constructor body, so both can be handed out here. The blocker test compares the body's
        // material list against exactly these two pointers.
        body->AddComponent<Engine::MeshRenderer>()->SetMaterials({normal});
        auto* forbidden = view.AddChild(std::make_unique<Engine::SceneObject>("Forbidden"));
        forbidden->SetActive(false);
        trigger->preview = body;
        trigger->forbiddenUi = forbidden;
        trigger->stopMaterials = {stop};
        preview = &view;

        auto* canvasObject = Object("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
        canvas = canvasObject;
    }

    void Island(const std::string& name, bool isPlayer, glm::vec3 at) {
        auto* o = Object(name);
        o->SetLayer(9);
        o->GetTransform().SetPosition(at);
        // The box is centred on the island, so it reaches 2 units each way and its top face lies
        // at y = 0.1. Buildings are still expected at height 0, which shows that the hit's height
        // is not used.
        o->AddComponent<Engine::BoxCollider>()->size = {4, 0.2f, 4};
        o->AddComponent<IslandPart>()->isPlayer = isPlayer;
    }

    // A 150-pixel button widget centred at `at`, with its price tag and slider.
    BuildButton* Button(glm::vec2 at, int price, bool pays, bool counts, bool isHead = true) {
        auto* o = Object("Button " + std::to_string(buttons++), canvas);
        // The rect, price tag and slider are added and filled inside the setup callback, together
        // with the button's own fields, so a test gets a button that is fully wired up.
        return Add<BuildButton>(o, [&](BuildButton& b) {
            auto* rect = o->AddComponent<Engine::UiRect>();
            // With both anchors in the lower left corner, anchoredPosition is a plain screen
            // pixel. A button at (100, 100) covers 25 to 175 on each axis and one at (300, 100)
            // starts at x = 225, so a press hits just one of them.
            rect->anchorMin = rect->anchorMax = {0, 0};
            rect->anchoredPosition = at;
            rect->sizeDelta = {150, 150};
            o->AddComponent<Engine::Image>();
            auto* tag = o->AddComponent<BuildingPrice>();
            tag->price = price;
            tag->baseResources = player;
            auto* slider = o->AddComponent<HideBuildingUi>();
            // Fast enough for a slide to finish within the couple of frames the tests wait, after
            // which positions are compared exactly with HidePos or OriginPos.
            slider->speed = 100000;
            slider->resources = player;
            b.buildingPrefab = building;
            b.buildingView = preview;
            b.previewBuildBuildings = mover;
            // Leaving a pointer null switches that part off: without baseResources a drop costs
            // nothing, and without buildingInventory no count limits the button. Tests use this to
            // look at payment and counting separately.
            if (pays) b.baseResources = player;
            if (counts) b.buildingInventory = inventory;
            // Chooses which of the two inventory counts the button shows and uses up, headquarters
            // when true and launchers when false.
            b.isHead = isHead;
            auto* counterObject = Object("Counter", o);
            b.counter = counterObject->AddComponent<Engine::Text>();
        });
    }

    // The finger position whose preview point lies over world (x, z): the preview is drawn 125
    // pixels left of and above the finger. Written out here so a wrong offset in the mover shows.
    static glm::vec2 FingerOver(float x, float z) {
        // World (1, -0.5) becomes pixel (360 + 128, 640 - 64) = (488, 576), and FingerFor turns
        // that preview pixel into the finger position that produces it.
        return PreviewBuildBuildings::FingerFor(glm::vec2(360 + x * pixelsPerUnit, 640 + z * pixelsPerUnit));
    }
    // Several events may be queued before one frame; they are then handled together in that frame,
    // as the drag test does with a last move and the release.
    void Queue(PointerEvent::Type type, glm::vec2 at) { runtime.input.Queue({type, at, 0}); }
    // Press on the button, drag through `path` one frame each, release at the last point.
    void Drag(BuildButton* button, std::vector<glm::vec2> path, int settleFrames = 3) {
        // The path must hold at least one point, since the release uses path.back(). The press
        // gets a frame of its own so that the preview exists before the first move. The settle
        // frames give it time to notice what it overlaps before the drop is judged.
        Queue(PointerEvent::Type::Down, button->GetTransform().Position());
        Frames(1);
        for (auto p : path) {
            Queue(PointerEvent::Type::Move, p);
            Frames(1);
        }
        Frames(settleFrames);
        Queue(PointerEvent::Type::Up, path.back());
        Frames(1);
    }
    // Finds the buildings of both sides in the scene. The headquarters template is not among them,
    // so a test that has placed nothing sees an empty list.
    std::vector<BaseBuilding*> Placed() { return Engine::FindObjectsOfType<BaseBuilding>(); }
    size_t Previews() { return Engine::FindObjectsOfType<PreviewBuildingTrigger>().size(); }

    std::shared_ptr<Engine::Material> normal = std::make_shared<Engine::Material>();
    std::shared_ptr<Engine::Material> stop = std::make_shared<Engine::Material>();
    BaseResources* player = nullptr;
    PlayerBuildingInventory* inventory = nullptr;
    PreviewBuildBuildings* mover = nullptr;
    Engine::SceneObject* building = nullptr;
    Engine::SceneObject* preview = nullptr;
    Engine::SceneObject* canvas = nullptr;
    int buttons = 0;
};

TEST_F(Construction, DragPlacesAtTheRayHitWithHeightZeroAndPays) {
    auto* button = Button({100, 100}, 5, true, false);
    Frames(1);
    player->AddGears(7);
    int built = 0;
    auto c = EventRepository::BuildingBuilt().Add([&](BaseBuilding*) { ++built; });

    Queue(PointerEvent::Type::Down, {100, 100});
    Frames(1);
    ASSERT_EQ(Previews(), 1u);
    EXPECT_TRUE(mover->IsBuilding());
    // Over the button the offset point misses the island: the preview waits out of sight.
    EXPECT_EQ(Engine::FindObjectOfType<PreviewBuildingTrigger>()->GetTransform().Position(), glm::vec3(0, 0, -100));
    // This position is a decoy. If the building were put where the preview stood in the last
    // frame, it would land at (0.5, 0.2) and the checks below would fail.
    Queue(PointerEvent::Type::Move, FingerOver(0.5f, 0.2f));
    Frames(1);
    // The release is elsewhere, in one frame with the last move: the building goes where the
    // finger let go, not where the preview stood the frame before.
    Queue(PointerEvent::Type::Move, FingerOver(0.8f, -0.2f));
    Queue(PointerEvent::Type::Up, FingerOver(1.0f, -0.5f));
    Frames(1);

    auto placed = Placed();
    ASSERT_EQ(placed.size(), 1u);
    glm::vec3 at = placed[0]->GetTransform().Position();
    // Going through pixels and back costs some float precision, hence the tolerance on x and z.
    // The height is set, not computed from the ray, and is compared as 0.
    EXPECT_NEAR(at.x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_NEAR(at.z, -0.5f, 1e-3f);
    EXPECT_TRUE(placed[0]->isPlayer);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(player->Gear(), 2);
    EXPECT_FALSE(mover->IsBuilding());
    EXPECT_FALSE(button->IsClicked());
    // The preview is gone only after a further frame, so counting it straight after the release
    // could still find it.
    Frames(1);
    EXPECT_EQ(Previews(), 0u);
}

TEST_F(Construction, DropsOffTheIslandPlaceAndPayNothing) {
    struct Case {
        const char* what;
        glm::vec2 finger;
    };
    for (auto c : {Case{"over the opponent's island", FingerOver(0, 8)}, Case{"over nothing", FingerOver(5, 0)},
                   Case{"beyond the ray's reach", FingerOver(0, 0)}}) {
        SCOPED_TRACE(c.what);
        auto* button = Button({100, 100}, 5, true, false);
        Frames(1);
        // The projection is orthographic, so raising the camera from 20 to 150 leaves the pixel
        // over the middle of the player's island and changes nothing but the distance to it. The
        // camera is not lowered again, so this case must stay last.
        if (std::string(c.what) == "beyond the ray's reach")
            Engine::FindObjectOfType<Engine::Camera>()->GetTransform().SetPosition({0, 150, 0});
        // Adds just the difference, which brings the balance to 10 whatever the previous case
        // left.
        player->AddGears(10 - player->Gear());
        Drag(button, {c.finger});
        EXPECT_TRUE(Placed().empty());
        EXPECT_EQ(player->Gear(), 10);
        Frames(1);
        EXPECT_EQ(Previews(), 0u);
        // The next pass puts its button at the same spot, and two buttons there would both lie
        // under the press.
        Engine::Destroy(&button->GetSceneObject());
        Frames(1);
    }
}

TEST_F(Construction, BlockersGiveTheForbiddenLookAndRefuseTheDrop) {
    auto* area = Object("Rocks");
    area->GetTransform().SetPosition({-1, 0, -1});
    area->AddComponent<Engine::BoxCollider>()->size = {0.6f, 0.4f, 0.6f};
    area->AddComponent<DisallowBuild>()->radius = 0.5f;
    // Placed directly, without a drag or payment, so the counts below start from one building and
    // 10 gears.
    Engine::FindObjectOfType<IslandBuildings>()->ApplyBuilding(*building, true, {1, 0, 1});
    Button({100, 100}, 5, true, false);
    Frames(1);
    player->AddGears(10);

    // The first spot is 0.1 off the building's centre on each axis, so the two 0.5 boxes overlap;
    // the second is the centre of the rocks.
    for (glm::vec2 blocked : {FingerOver(1.1f, 0.9f), FingerOver(-1, -1)}) {
        Queue(PointerEvent::Type::Down, {100, 100});
        Frames(1);
        // Looked up again on each pass, because each press makes a new preview and the refused
        // drop removes the old one.
        auto* trigger = Engine::FindObjectOfType<PreviewBuildingTrigger>();
        ASSERT_TRUE(trigger);
        auto* body = trigger->preview->GetComponent<Engine::MeshRenderer>();
        Queue(PointerEvent::Type::Move, blocked);
        Frames(4);
        EXPECT_TRUE(trigger->IsTrigger());
        EXPECT_FALSE(trigger->ActiveState());
        EXPECT_TRUE(trigger->forbiddenUi->ActiveSelf());
        EXPECT_EQ(body->Materials(), std::vector<std::shared_ptr<Engine::Material>>{stop});
        Queue(PointerEvent::Type::Up, blocked);
        Frames(2);
        EXPECT_EQ(Placed().size(), 1u);
        EXPECT_EQ(player->Gear(), 10);
    }

    // Moving off the blocker brings the normal look back, and the drop is allowed again.
    Queue(PointerEvent::Type::Down, {100, 100});
    Frames(1);
    auto* trigger = Engine::FindObjectOfType<PreviewBuildingTrigger>();
    auto* body = trigger->preview->GetComponent<Engine::MeshRenderer>();
    Queue(PointerEvent::Type::Move, FingerOver(1.1f, 0.9f));
    Frames(4);
    EXPECT_FALSE(trigger->ActiveState());
    // At (0, -1) the preview spans x from -0.25 to 0.25, while the rocks end at x = -0.7 and the
    // building starts at z = 0.75, so it touches neither.
    Queue(PointerEvent::Type::Move, FingerOver(0, -1));
    Frames(4);
    EXPECT_EQ(trigger->TriggersCount(), 0);
    EXPECT_TRUE(trigger->ActiveState());
    EXPECT_FALSE(trigger->forbiddenUi->ActiveSelf());
    EXPECT_EQ(body->Materials(), std::vector<std::shared_ptr<Engine::Material>>{normal});
    Queue(PointerEvent::Type::Up, FingerOver(0, -1));
    Frames(1);
    EXPECT_EQ(Placed().size(), 2u);
    EXPECT_EQ(player->Gear(), 5);
}

TEST_F(Construction, PressBelowThePriceIsRefusedAndAtThePriceAccepted) {
    auto* button = Button({100, 100}, 5, true, false);
    auto* other = Button({300, 100}, 0, false, false);
    Frames(3);
    auto* slider = button->GetComponent<HideBuildingUi>();
    auto* otherSlider = other->GetComponent<HideBuildingUi>();
    player->AddGears(4);
    Queue(PointerEvent::Type::Down, {100, 100});
    Frames(2);
    EXPECT_EQ(Previews(), 0u);
    EXPECT_FALSE(button->IsClicked());
    EXPECT_EQ(otherSlider->GetTransform().Position(), otherSlider->OriginPos());
    Queue(PointerEvent::Type::Up, {100, 100});
    Frames(1);

    // One more gear makes 4 + 1 = 5, exactly the price, so the limit itself has to be enough.
    player->AddGears(1);
    Queue(PointerEvent::Type::Down, {100, 100});
    Frames(2);
    EXPECT_EQ(Previews(), 1u);
    EXPECT_TRUE(button->IsClicked());
    EXPECT_EQ(slider->GetTransform().Position(), slider->HidePos());
    // An accepted press hides the other button too, whereas the refused press above left it in
    // place.
    EXPECT_EQ(otherSlider->GetTransform().Position(), otherSlider->HidePos());
    // An invalid drop: both slide back.
    Queue(PointerEvent::Type::Up, {100, 100});
    Frames(2);
    EXPECT_EQ(otherSlider->GetTransform().Position(), otherSlider->OriginPos());
    EXPECT_EQ(slider->GetTransform().Position(), slider->OriginPos());
    EXPECT_EQ(player->Gear(), 5);
}

TEST_F(Construction, CounterCountsDownAndTheButtonRetiresAtZero) {
    auto* heads = Button({100, 100}, 0, false, true, true);
    auto* rockets = Button({300, 100}, 0, false, true, false);
    Frames(1);
    EXPECT_EQ(heads->counter->GetText(), "2");
    EXPECT_EQ(rockets->counter->GetText(), "1");

    // The two drops are two units apart, so the second is not refused because of the first
    // building.
    Drag(heads, {FingerOver(-1, 0)});
    EXPECT_EQ(heads->counter->GetText(), "1");
    EXPECT_TRUE(heads->Enabled());
    Drag(heads, {FingerOver(1, 0)});
    EXPECT_EQ(heads->counter->GetText(), "0");
    EXPECT_FALSE(heads->Enabled());
    Frames(2);
    auto* headsSlider = heads->GetComponent<HideBuildingUi>();
    auto* rocketSlider = rockets->GetComponent<HideBuildingUi>();
    // At zero the headquarters button stays hidden after the drop while the launcher button, with
    // one left, slides back.
    EXPECT_EQ(headsSlider->GetTransform().Position(), headsSlider->HidePos());
    EXPECT_EQ(rocketSlider->GetTransform().Position(), rocketSlider->OriginPos());

    // A retired button takes no more presses.
    Queue(PointerEvent::Type::Down, {100, 100});
    Frames(2);
    EXPECT_EQ(Previews(), 0u);
    Queue(PointerEvent::Type::Up, {100, 100});
    Frames(1);
    EXPECT_EQ(Placed().size(), 2u);
    EXPECT_EQ(inventory->CurrentHeadquarterCount(), 0);
}

TEST_F(Construction, RefusedDropLeavesTheCountAndTheButton) {
    auto* area = Object("Lake");
    area->GetTransform().SetPosition({-1, 0, -1});
    area->AddComponent<Engine::BoxCollider>()->size = {0.6f, 0.4f, 0.6f};
    area->AddComponent<DisallowBuild>()->radius = 0.5f;
    auto* heads = Button({100, 100}, 0, false, true, true);
    Frames(1);
    // One refusal comes from a blocker on the player's own island and the other from the
    // opponent's island. Neither may use up a count, so the same button serves both passes.
    for (glm::vec2 refused : {FingerOver(-1, -1), FingerOver(0, 8)}) {
        Drag(heads, {refused});
        EXPECT_TRUE(Placed().empty());
        EXPECT_EQ(heads->counter->GetText(), "2");
        EXPECT_EQ(inventory->CurrentHeadquarterCount(), 2);
        EXPECT_TRUE(heads->Enabled());
    }
}

TEST_F(Construction, PaymentStopsAtZero) {
    auto* button = Button({100, 100}, 5, true, false);
    Frames(1);
    player->AddGears(5);
    Drag(button, {FingerOver(0, 0)});
    EXPECT_EQ(Placed().size(), 1u);
    EXPECT_EQ(player->Gear(), 0);
}

TEST_F(Construction, NoBuildAreaTakesTheOpponentPointsWithinItsRadius) {
    std::vector<BuildingPoint*> points;
    // Distances from the area's centre are 0, 0.5, 0.51 and 2 against a radius of 0.5. The point
    // exactly on the edge is taken, and the one just past it stays free.
    for (float x : {0.0f, 0.5f, 0.51f, 2.0f})
        points.push_back(Add<BuildingPoint>(Object("Point"), [&](BuildingPoint& p) {
            p.isPlayer = false;
            p.GetTransform().SetPosition({x, 0, 8});
        }));
    auto* area = Object("Lake");
    // The object stays inactive until its radius is set, since the points are taken on activation,
    // with no frame run before the checks. The points must already exist by then.
    area->SetActive(false);
    area->GetTransform().SetPosition({0, 0, 8});
    area->AddComponent<DisallowBuild>()->radius = 0.5f;
    area->SetActive(true);
    EXPECT_FALSE(points[0]->IsEmpty());
    EXPECT_FALSE(points[1]->IsEmpty());
    EXPECT_TRUE(points[2]->IsEmpty());
    EXPECT_TRUE(points[3]->IsEmpty());
}

TEST_F(Construction, BurntGroundStaysSingleAtOneSpot) {
    auto& ground = Template<FireEarthBuildRange>("Burnt Ground");
    auto* first = Engine::Instantiate(ground, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    // Half a unit from the first patch, this one must go, and the older patch is the one that
    // stays. The third is 1.2 from the first and 0.7 from this one, and survives.
    auto* near = Engine::Instantiate(ground, {0.5f, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* far = Engine::Instantiate(ground, {1.2f, 0, 0}, glm::quat(1, 0, 0, 0));
    // These references can be tested after the frame destroys a patch, which the raw pointers
    // cannot.
    Engine::Ref<Engine::SceneObject> a = first, b = near, c = far;
    Frames(1);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
}

// The shipped previews and islands: what the drag relies on being authored.
class ConstructionContent : public GameTest::RuntimeFixture {
protected:
    ConstructionContent() { assets.SetRoot(SKYSALVO_SOURCE_ASSETS); }
    // Gives the loaded template's own root, read-only. The preview test makes an instance of it
    // first, while the island test inspects it directly.
    const Engine::SceneObject& Prefab(const std::string& name) { return *assets.Load<Engine::Template>(name)->root; }
    Engine::AssetLibrary& assets = runtime.Global<Engine::AssetLibrary>();
};

TEST_F(ConstructionContent, EveryPreviewHasItsTriggerForbiddenMarkerAndStopLook) {
    struct Case {
        const char* preview;
        bool launcher;
    };
    for (auto c : {Case{"HeadquartersPreview", false}, Case{"LauncherPreview", true}, Case{"GearFactoryPreview", false},
                   Case{"AbmBuildingPreview", false}}) {
        SCOPED_TRACE(c.preview);
        Engine::SceneObject* view = Engine::Instantiate(Prefab(c.preview));
        auto* trigger = view->GetComponent<PreviewBuildingTrigger>();
        ASSERT_TRUE(trigger);
        auto* volume = view->GetComponent<Engine::Collider>();
        ASSERT_TRUE(volume);
        // The shipped volume must be a trigger, like the one the fixture above builds, as the
        // forbidden look and the refusal both come from the overlaps it reports.
        EXPECT_TRUE(volume->isTrigger);
        ASSERT_TRUE(trigger->preview);
        // The stop materials are put on this object's renderer, so a preview without one could not
        // show the forbidden look.
        EXPECT_TRUE(trigger->preview->GetComponent<Engine::Renderer>());
        ASSERT_TRUE(trigger->forbiddenUi);
        EXPECT_FALSE(trigger->forbiddenUi->ActiveSelf());
        EXPECT_FALSE(trigger->stopMaterials.empty());
        // The launcher hint looks for a dragged launcher by this name.
        EXPECT_EQ(view->Name().find("Rocket Preview") != std::string::npos, c.launcher);
        Engine::Destroy(view);
        Frames(1);
    }
}

TEST_F(ConstructionContent, EveryPlayerIslandHasANoBuildAreaWithACollider) {
    for (const char* island : {"IslandPlayer1", "IslandPlayer2", "IslandPlayer3"}) {
        SCOPED_TRACE(island);
        auto areas = Prefab(island).GetComponentsInChildren<DisallowBuild>(true);
        EXPECT_FALSE(areas.empty());
        int coasts = 0;
        for (auto* area : areas) {
            // The coast takes no building point of the opponent's: it only keeps previews ashore.
            if (area->GetSceneObject().GetComponent<IslandShore>()) {
                ++coasts;
                EXPECT_EQ(area->radius, 0.0f);
            } else {
                EXPECT_GT(area->radius, 0.0f);
            }
            // A previewed building notices a no-build area by overlapping its collider. The radius
            // alone affects building points and would not stop the player's drag.
            EXPECT_TRUE(area->GetSceneObject().GetComponent<Engine::Collider>());
        }
        EXPECT_EQ(coasts, 1);
        // With one coast counted, this demands at least two areas on the island.
        EXPECT_LT(coasts, int(areas.size())) << "rocks or water besides the coast";
    }
}

} // namespace
