/*
 * Checks the camera's conversions between world and screen for orthographic and perspective views,
 * and which camera counts as the main one. The parameterised fixture loads a scene with one camera
 * on a 720 by 1280 screen and poses it from the case. Its tests send points to the screen and
 * back, along a pick ray, and through the drawing matrices, which must all agree. The other tests
 * build their own scenes to check exact screen edges, a resize and the choice by depth.
 */
#include "CoreTestKit.h"
#include "Engine/Render/Camera.h"
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using Engine::Camera;

void ExpectClose(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct CameraCase {
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::quat rotation;
};
// Cases print by name in test names and failures, not as raw bytes.
void PrintTo(const CameraCase& c, std::ostream* out) { *out << c.name; }

class RenderCamera : public ::testing::TestWithParam<CameraCase> {
protected:
    RenderCamera() {
        test.rt.screen.width = 720;
        test.rt.screen.height = 1280;
        test.Load([](Engine::Scene& scene) { scene.CreateObject("Main Camera")->AddComponent<Camera>(); });
        camera = Engine::FindObjectOfType<Camera>();
        // Rotations are built directly, so these checks do not lean on the Euler or LookAt helpers.
        camera->GetTransform().SetPosition(GetParam().position);
        camera->GetTransform().SetRotation(GetParam().rotation);
        camera->orthographic = GetParam().orthographic;
        // This is half the view height, so at 720 by 1280 the view is 10.125 units high and about
        // 5.7 wide.
        camera->orthographicSize = 5.0625f;
    }
    CoreTest::TestRuntime test;
    Camera* camera = nullptr;
};

TEST_P(RenderCamera, WorldPointsProjectToTheScreenAndPickBack) {
    for (glm::vec3 world :
         {glm::vec3(0, 0, 0), glm::vec3(1.5f, 0, 2), glm::vec3(-2, 0.5f, -3), glm::vec3(0.7f, -1, 4)}) {
        // The z of the result is the distance along the camera's forward, which is what lets
        // ScreenToWorldPoint undo the projection.
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        ExpectClose(camera->ScreenToWorldPoint(screen), world);

        Engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
        glm::vec3 toPoint = world - ray.origin;
        // The projection onto the unit direction finds the ray's closest point to `world`, so
        // GetPoint gives `world` back only if the ray really passes through it.
        float along = glm::dot(toPoint, glm::normalize(ray.direction));
        EXPECT_GT(along, 0) << "the point lies ahead of the ray";
        ExpectClose(ray.GetPoint(along), world);
        // The ray starts on the near plane.
        EXPECT_NEAR(glm::dot(ray.origin - camera->GetTransform().Position(), camera->GetTransform().Forward()),
                    camera->nearClipPlane, 1e-4f);

        // The matrices the backend draws with put the point at the same pixel.
        glm::vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * glm::vec4(world, 1);
        // Dividing by w brings both kinds of projection to the range -1 to 1, which the next lines
        // map to pixels: an x of 0 gives (0 + 1) * 0.5 * 720 = 360, the middle column.
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        EXPECT_NEAR((ndc.x + 1) * 0.5f * 720, screen.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * 1280, screen.y, 1e-2f);
        // Depth strictly between -1 and 1 means neither the near nor the far plane cuts the point
        // away.
        EXPECT_GT(clip.z / clip.w, -1);
        EXPECT_LT(clip.z / clip.w, 1);
    }
}

TEST_P(RenderCamera, ScreenCentreLooksAlongForward) {
    glm::vec3 p = camera->ScreenToWorldPoint({360, 640, 7});
    ExpectClose(p, camera->GetTransform().Position() + camera->GetTransform().Forward() * 7.0f);
}

// Half of this, 45 degrees of pitch, aims the perspective case from (0, 8, -8) straight at the
// world origin.
const float kQuarter = glm::radians(90.0f);
// The last argument builds each test's name from the case name, so those names have to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Views, RenderCamera,
    ::testing::Values(
        CameraCase{"OrthoIdentity", true, {0, 0, -10}, glm::quat(1, 0, 0, 0)},
        CameraCase{"OrthoLookingDown", true, {0, 12, -6}, glm::angleAxis(glm::radians(55.0f), glm::vec3(1, 0, 0))},
        CameraCase{"OrthoTurned",
                   true,
                   {3, 9, -4},
                   glm::angleAxis(0.4f, glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0))},
        CameraCase{"PerspectiveDown", false, {0, 8, -8}, glm::angleAxis(kQuarter / 2, glm::vec3(1, 0, 0))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderCameraSize, OrthographicSizeIsHalfTheViewHeight) {
    CoreTest::TestRuntime test;
    test.rt.screen.width = 720;
    test.rt.screen.height = 1280;
    test.Load([](Engine::Scene& scene) { scene.CreateObject("Main Camera")->AddComponent<Camera>(); });
    Camera* camera = Engine::FindObjectOfType<Camera>();
    // Half the height is 5, so half the width is 5 * 720 / 1280 = 2.8125, and the top right corner
    // at depth 2 is (2.8125, 5, 2).
    camera->orthographicSize = 5;
    // Identity rotation: screen right is world +x, screen up is world +y.
    ExpectClose(camera->ScreenToWorldPoint({720, 1280, 2}), {5 * 720.0f / 1280.0f, 5, 2});
    ExpectClose(camera->ScreenToWorldPoint({0, 0, 0}), {-5 * 720.0f / 1280.0f, -5, 0});
    // The screen size is read at each call, so a resize takes effect at once.
    test.rt.screen.width = 1280;
    test.rt.screen.height = 720;
    // The right edge now lies 5 * 1280 / 720, about 8.89 units, from the centre, and 360 is half
    // the new height, so y is 0.
    ExpectClose(camera->ScreenToWorldPoint({1280, 360, 0}), {5 * 1280.0f / 720.0f, 0, 0});
}

TEST(RenderCameraSize, MainIsTheLiveCameraOfLowestDepth) {
    CoreTest::TestRuntime test;
    test.Load([](Engine::Scene& scene) {
        scene.CreateObject("Far")->AddComponent<Camera>()->depth = 5;
        scene.CreateObject("Near")->AddComponent<Camera>()->depth = 1;
    });
    // Far was created first, so creation order would pick the wrong one. An inactive object and a
    // disabled component each take a camera out of the choice, and with none left Main returns
    // null.
    EXPECT_EQ(Camera::Main()->Name(), "Near");
    Engine::Find("Near")->SetActive(false);
    EXPECT_EQ(Camera::Main()->Name(), "Far");
    Engine::Find("Far")->GetComponent<Camera>()->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
