// The building preview stands beside the finger by an offset that scales with the canvas, so
// every free point of the player's island (where a building may stand) can be reached from a finger inside the game area, on a
// small phone, on the reference layout and in a landscape window's strip alike.
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Game/Buildings/DisallowBuild.h"
#include "Game/Buildings/PreviewBuildBuildings.h"
#include "Game/Islands/IslandPart.h"
#include <gtest/gtest.h>

namespace {

constexpr float footprint = 0.27f; // about half a building's side, as the previews' triggers are

// Where a building may stand: no no-build mark (a rock, a lake, the coast) within its reach.
bool Free(glm::vec3 point) {
    for (Engine::Collider* c : Engine::Physics::OverlapSphere(point + glm::vec3(0, 0.25f, 0), footprint))
        if (c->GetComponent<Game::DisallowBuild>()) return false;
    return true;
}

TEST(PreviewReach, EveryPointOfThePlayersIslandIsReachableFromTheGameArea) {
    const glm::ivec2 windows[] = {{360, 640}, {720, 1280}, {1280, 720}};
    for (glm::ivec2 window : windows) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        Engine::Runtime runtime;
        runtime.MakeCurrent();
        runtime.log.Capture(true);
        App::AppOptions o;
        o.headless = true;
        o.seed = 1;
        o.keepNothing = true;
        o.assetsDir = SKYSALVO_SOURCE_ASSETS;
        App::SetUpGame(runtime, o);
        runtime.screen.FitWindow(window.x, window.y);
        runtime.LoadSceneNow(0);
        for (int i = 0; i < 5; ++i) runtime.Frame(1.0 / 30);
        Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const glm::vec2 area(runtime.screen.width, runtime.screen.height);
        int island = 0, unreachable = 0;
        glm::vec2 worst{0};
        for (float x = 0; x <= area.x; x += 4)
            for (float y = 0; y <= area.y; y += 4) {
                Engine::RaycastHit hit;
                if (!Game::IslandPart::RaycastUnder(*camera, {x, y}, Game::PreviewBuildBuildings::rayLength, hit))
                    continue;
                auto* part = hit.object ? hit.object->GetComponent<Game::IslandPart>() : nullptr;
                if (!part || !part->IsPlayer() || !Free(hit.point)) continue;
                ++island;
                const glm::vec2 finger = Game::PreviewBuildBuildings::FingerFor({x, y});
                EXPECT_LT(glm::distance(Game::PreviewBuildBuildings::PreviewPoint(finger), glm::vec2(x, y)), 0.01f);
                if (finger.x < 0 || finger.y < 0 || finger.x > area.x || finger.y > area.y) {
                    ++unreachable;
                    worst = {x, y};
                }
            }
        EXPECT_GT(island, 100);
        EXPECT_EQ(unreachable, 0) << "of " << island << " island points, e.g. the one under (" << worst.x << ", "
                                  << worst.y << ")";
    }
}

} // namespace
