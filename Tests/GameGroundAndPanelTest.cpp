// Where things stand on screen and on the ground, through the shipped match scene and the real
// input path: the build panel's buttons keep apart and clear of the player's island at every
// shape the window fitting allows, and whatever the player builds, or the fire leaves behind,
// stands on the island rather than over the sea.
#include "App/InputScriptFeeder.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/Template.h"
#include "Engine/Random/Random.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/Buildings/PreviewBuildBuildings.h"
#include "Game/Buildings/PreviewBuildingTrigger.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Islands/IslandPart.h"
#include "Game/Weapons/RocketBangVfx.h"
#include "GameTestKit.h"
#include <algorithm>

using namespace Game;
using S = GameProcessStateEnum;

namespace {

struct Shape {
    int width, height;
};
// Upright phones of several shapes, a desktop window and full screens wider than the strip.
constexpr Shape shapes[] = {{360, 640}, {360, 780}, {720, 1280}, {1080, 2400}, {1280, 720}, {2560, 1440}, {500, 640}};

const char* const buildButtons[] = {"Launcher Button", "Factory Button", "Abm Button"};

class GroundAndPanel : public GameTest::RuntimeFixture {
protected:
    void LoadMatch(const std::string& script = "") {
        Engine::Random::Seed(1);
        runtime.SetClock(std::make_unique<Engine::FixedClock>(1.0 / 30.0));
        auto& assets = runtime.Global<Engine::AssetLibrary>();
        assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
        runtime.SetSceneList(assets.SceneList());
        if (!script.empty())
            feeder = &App::InputScriptFeeder::AddTo(runtime, std::string(SKYSALVO_TESTS_DIR) + "/data/" + script);
        runtime.LoadSceneNow(0);
    }
    // The opening placed by script, then the build phase with gears for everything.
    void StartBuilding() {
        LoadMatch("opening.input");
        for (int i = 0; i < 5000 && !feeder->Finished(); ++i) Frames(1);
        Frames(10);
        ASSERT_EQ(Phase().CurrentGameProcessState(), S::Battle);
        Phase().ApplyGameProcessState(S::Build);
        Player().AddGears(100000);
        Frames(30);
    }
    App::InputScriptFeeder* feeder = nullptr;

    static BaseResources& Player() {
        for (auto* r : Engine::FindObjectsOfType<BaseResources>())
            if (r->IsPlayer()) return *r;
        throw std::runtime_error("no player resources");
    }
    void Resize(Shape s) {
        runtime.screen.FitWindow(s.width, s.height);
        Frames(20); // the camera and the layout follow; the panel settles
    }
    static Engine::PixelRect RectOf(const std::string& path) {
        auto* o = Engine::Find(path);
        if (!o) throw std::runtime_error("no " + path);
        return o->GetComponent<Engine::UiRect>()->ScreenRect();
    }
    // A drag from a build button's centre to `finger`, and the settling after it.
    void Drag(const char* button, glm::vec2 finger) {
        const glm::vec2 from = RectOf(std::string("Canvas/Building Panel/") + button).Center();
        runtime.input.Queue({Engine::PointerEvent::Type::Down, from});
        Frames(2);
        for (int step = 1; step <= 4; ++step) {
            runtime.input.Queue({Engine::PointerEvent::Type::Move, glm::mix(from, finger, float(step) / 4)});
            Frames(1);
        }
        Frames(2);
        runtime.input.Queue({Engine::PointerEvent::Type::Up, finger});
        Frames(12);
    }
    // Every drawn corner of what stands under `root`, in the world.
    static std::vector<glm::vec3> DrawnCorners(Engine::SceneObject& root) {
        std::vector<glm::vec3> out;
        std::vector<Engine::SceneObject*> todo{&root};
        while (!todo.empty()) {
            Engine::SceneObject* o = todo.back();
            todo.pop_back();
            if (!o->ActiveInHierarchy()) continue;
            auto* filter = o->GetComponent<Engine::MeshFilter>();
            auto* renderer = o->GetComponent<Engine::MeshRenderer>();
            if (filter && filter->mesh && renderer && renderer->Enabled())
                for (glm::vec3 p : filter->mesh->positions) out.push_back(o->GetTransform().TransformPoint(p));
            for (size_t i = 0; i < o->GetTransform().ChildCount(); ++i)
                todo.push_back(&o->GetTransform().GetChild(i)->GetSceneObject());
        }
        return out;
    }
    static std::vector<BaseBuilding*> PlayerBuildings() {
        std::vector<BaseBuilding*> out;
        for (auto* b : Engine::FindObjectsOfType<BaseBuilding>())
            if (b->isPlayer && !b->IsDestroyed()) out.push_back(b);
        return out;
    }
    // The corners of what it draws that have no island under them.
    static int OverTheSea(Engine::SceneObject& root) {
        int n = 0;
        for (glm::vec3 p : DrawnCorners(root)) n += !RocketBangVfx::IsIsland({p.x, 0, p.z});
        return n;
    }
    static bool Overlap(const Engine::PixelRect& a, const Engine::PixelRect& b) {
        return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
    }
};

TEST_F(GroundAndPanel, BuildButtonsStandApartInOneCentredRowAtEveryShape) {
    LoadMatch();
    Frames(5);
    Phase().ApplyGameProcessState(S::Init);
    Frames(20);
    for (Shape shape : shapes) {
        Resize(shape);
        SCOPED_TRACE(testing::Message() << "opening at " << shape.width << "x" << shape.height);
        const auto hq = RectOf("Canvas/Init Panel/Headquarters Button");
        const auto launcher = RectOf("Canvas/Init Panel/Launcher Button");
        EXPECT_FALSE(Overlap(hq, launcher));
        EXPECT_NEAR(hq.min.x, float(runtime.screen.width) - launcher.Max().x, 1.0f) << "the row is off-centre";
    }
    Phase().ApplyGameProcessState(S::Build);
    Player().AddGears(100000);
    Frames(30);
    for (Shape shape : shapes) {
        Resize(shape);
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        std::vector<Engine::PixelRect> row;
        for (const char* b : buildButtons) row.push_back(RectOf(std::string("Canvas/Building Panel/") + b));
        row.push_back(RectOf("Canvas/Building Panel/Battle Button"));
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_GE(row[i].min.x, 0);
            EXPECT_LE(row[i].Max().x, float(runtime.screen.width));
            for (size_t j = i + 1; j < row.size(); ++j) EXPECT_FALSE(Overlap(row[i], row[j])) << i << " and " << j;
        }
        const float left = row.front().min.x, right = float(runtime.screen.width) - row.back().Max().x;
        EXPECT_NEAR(left, right, 1.0f) << "the row is off-centre";
    }
}

// The opening's HUD: the counters, the level and round line, the pause button, the card of
// headquarters to place, the drag hint and the two buttons. None covers another at any shape.
TEST_F(GroundAndPanel, TheOpeningsLabelsAndCardsLeaveEachOtherClear) {
    const char* const hud[] = {"Canvas/Resources Panel/Gears",
                               "Canvas/Resources Panel/Rockets",
                               "Canvas/Resources Panel/Match Info",
                               "Canvas/Pause/Pause Button",
                               "Canvas/Init Panel/Headquarters Left Back",
                               "Canvas/Init Panel/Hint Back",
                               "Canvas/Init Panel/Headquarters Button",
                               "Canvas/Init Panel/Launcher Button"};
    LoadMatch();
    Frames(5);
    Phase().ApplyGameProcessState(S::Init);
    Frames(20);
    for (Shape shape : shapes) {
        Resize(shape);
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        std::vector<std::pair<const char*, Engine::PixelRect>> shown;
        for (const char* path : hud) {
            auto* o = Engine::Find(path);
            ASSERT_NE(o, nullptr) << path;
            EXPECT_TRUE(o->ActiveInHierarchy()) << path << " is not shown in the opening";
            shown.emplace_back(path, RectOf(path));
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(Overlap(shown[i].second, shown[j].second)) << shown[i].first << " and " << shown[j].first;
    }
}

// A press on a build button that has not yet travelled far enough to be a drag places nothing,
// and its preview says so with the refused look; once the finger has gone far enough over free
// ground the look is the placing one, and the release places.
TEST_F(GroundAndPanel, ADragTooShortToPlaceLooksRefused) {
    LoadMatch();
    Frames(5);
    Phase().ApplyGameProcessState(S::Init);
    Frames(20);
    struct Case {
        Shape shape;
        glm::vec3 spot; // from the island's middle, clear of its lake, its rocks and the last drop
    };
    for (auto [shape, spot] : {Case{{360, 640}, {0, 0, -0.7f}}, Case{{1280, 720}, {0, 0, 0.8f}}}) {
        Resize(shape);
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        const glm::vec2 from = RectOf("Canvas/Init Panel/Headquarters Button").Center();
        glm::vec3 middle(0, 0, 1e9f);
        for (auto* part : Engine::FindObjectsOfType<IslandPart>())
            if (part->IsPlayer()) middle = part->GetTransform().Position();
        ASSERT_LT(middle.z, 1e8f) << "no player island";
        const glm::vec2 overIsland =
            PreviewBuildBuildings::FingerFor(Engine::Camera::Main()->WorldToScreenPoint(middle + spot));
        auto look = [&](glm::vec2 at) {
            runtime.input.Queue({Engine::PointerEvent::Type::Move, at});
            Frames(3);
            auto* trigger = Engine::FindObjectOfType<PreviewBuildingTrigger>();
            if (!trigger) throw std::runtime_error("no preview");
            EXPECT_EQ(trigger->forbiddenUi->ActiveSelf(), !trigger->ActiveState());
            return trigger->ActiveState();
        };
        const size_t before = PlayerBuildings().size();
        runtime.input.Queue({Engine::PointerEvent::Type::Down, from});
        Frames(1);
        EXPECT_FALSE(look(from)) << "a bare press looks as if it would place";
        EXPECT_FALSE(look(from + glm::vec2(3, 3))) << "a short drag looks as if it would place";
        runtime.input.Queue({Engine::PointerEvent::Type::Up, from + glm::vec2(3, 3)});
        Frames(5);
        EXPECT_EQ(PlayerBuildings().size(), before);

        runtime.input.Queue({Engine::PointerEvent::Type::Down, from});
        Frames(1);
        look(glm::mix(from, overIsland, 0.5f));
        EXPECT_TRUE(look(overIsland)) << "free ground after a long drag looks refused";
        runtime.input.Queue({Engine::PointerEvent::Type::Up, overIsland});
        Frames(5);
        EXPECT_EQ(PlayerBuildings().size(), before + 1);
    }
}

// Drops all over the screen with the widest building: what is placed stands wholly on the island,
// and the panel, at every shape, leaves all of it in view.
TEST_F(GroundAndPanel, PlacedBuildingsStandOnTheIslandAndClearOfThePanel) {
    StartBuilding();
    const glm::vec2 size(runtime.screen.width, runtime.screen.height);
    const size_t before = PlayerBuildings().size();
    for (float y = 0.02f; y < 0.62f; y += 0.04f)
        for (float x = 0.04f; x < 1.0f; x += 0.08f)
            Drag("Factory Button", PreviewBuildBuildings::FingerFor(glm::vec2(x * size.x, y * size.y) +
                                                                    PreviewBuildBuildings::FingerOffset()));
    const auto built = PlayerBuildings();
    ASSERT_GT(built.size(), before + 8) << "the drops should fill the island";
    for (auto* b : built)
        EXPECT_EQ(OverTheSea(b->GetSceneObject()), 0)
            << b->GetSceneObject().Name() << " at (" << b->GetTransform().Position().x << ", "
            << b->GetTransform().Position().z << ") hangs over the sea";

    for (Shape shape : shapes) {
        Resize(shape);
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        const Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        std::vector<std::string> panel{"Canvas/Building Panel/Battle Button",
                                       "Canvas/Headquarter Panel/No Launcher Warning"};
        for (const char* b : buildButtons) panel.push_back(std::string("Canvas/Building Panel/") + b);
        for (auto* b : built) {
            glm::vec2 lo(1e9f), hi(-1e9f);
            for (glm::vec3 p : DrawnCorners(b->GetSceneObject())) {
                const glm::vec3 s = camera->WorldToScreenPoint(p);
                lo = glm::min(lo, glm::vec2(s));
                hi = glm::max(hi, glm::vec2(s));
            }
            const Engine::PixelRect drawn{lo, hi - lo};
            for (const auto& path : panel)
                EXPECT_FALSE(Overlap(drawn, RectOf(path)))
                    << path << " covers " << b->GetSceneObject().Name() << " at y " << lo.y << ".." << hi.y;
        }
    }
}

// Burnt ground left at the coast keeps to the ground; over the sea it shows nothing.
TEST_F(GroundAndPanel, BurntGroundShowsOnlyWhereThereIsGround) {
    StartBuilding();
    auto& assets = runtime.Global<Engine::AssetLibrary>();
    auto burnt = assets.Load<Engine::Template>("BurntGround");
    ASSERT_TRUE(burnt && burnt->root);
    int shown = 0;
    // Along lines from each island's middle out past its coast, 0.6 apart so none refuses the next.
    for (auto* island : Engine::FindObjectsOfType<IslandPart>())
        for (int ray = 0; ray < 8; ++ray) {
            const float angle = 6.2831853f * float(ray) / 8;
            for (float r = 0.6f; r < 3.5f; r += 0.6f) {
                const glm::vec3 at =
                    island->GetTransform().Position() + glm::vec3(std::cos(angle), 0, std::sin(angle)) * r;
                // Weak: a mark that takes itself away is freed at the end of its frame.
                Engine::Ref<Engine::SceneObject> mark = Engine::Instantiate(*burnt->root, at, glm::quat(1, 0, 0, 0));
                Frames(1);
                if (!mark || mark->IsDestroyRequested()) continue;
                const auto corners = DrawnCorners(*mark.Get());
                shown += !corners.empty();
                EXPECT_EQ(OverTheSea(*mark.Get()), 0) << "burnt ground at (" << at.x << ", " << at.z << ")";
            }
        }
    EXPECT_GT(shown, 20) << "burnt ground on the islands should show";
}

} // namespace
