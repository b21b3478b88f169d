// Drawing through SDL's offscreen driver: no display needed, the same pixels as under X.
#include "Engine/Ui/UiEventSystem.h"
#include "OffscreenVideoTestKit.h"
#include "PixelTestKit.h"
#include "Platform/GlApi.h"
#include "Platform/RenderSystem.h"
#include "Platform/SceneRenderer.h"
#include "Platform/Shader.h"
#include "Platform/Window.h"
#include "PlatformTestScene.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

using PixelTestKit::Rgb;

class PlatformRender : public OffscreenVideoTestKit::OffscreenVideoTest {
protected:
    void Open(bool es = false, int glyphAtlasSize = 1024) {
        Platform::Window::Options o;
        o.preferEs = es;
        o.samples = 0; // exact pixels at edges
        window = std::make_unique<Platform::Window>(o);
        runtime = std::make_unique<Engine::Runtime>();
        runtime->MakeCurrent();
        runtime->SetSceneList({{"Test", [this](Engine::Scene& s) { handles = PlatformTestScene::Build(s); }}});
        runtime->LoadSceneNow(0);
        render = &runtime->AddSystem(std::make_unique<Platform::RenderSystem>(*runtime, *window, glyphAtlasSize));
    }
    Platform::Image Frame() {
        render->RequestCapture();
        runtime->Frame();
        auto image = render->TakeCapture();
        EXPECT_TRUE(image.has_value());
        return image ? *image : Platform::Image{};
    }
    void TearDown() override {
        runtime.reset();
        window.reset();
    }

    std::unique_ptr<Platform::Window> window;
    std::unique_ptr<Engine::Runtime> runtime;
    Platform::RenderSystem* render = nullptr;
    PlatformTestScene::Handles handles;
};

float Distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

TEST_F(PlatformRender, DrawsTheSceneAndThePanelWhereTheModelPlacesThem) {
    Open();
    Platform::Image image = Frame();
    // Set SKYSALVO_SHOTS to a directory to look at what the test saw.
    if (const char* dir = std::getenv("SKYSALVO_SHOTS"))
        Platform::Screenshot::WritePng(image, (std::filesystem::path(dir) / "platform-scene.png").string());
    ASSERT_EQ(image.width, runtime->screen.width);
    ASSERT_EQ(image.height, runtime->screen.height);
    // Not blank: many distinct colours across the frame.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < image.rgba.size(); i += 4 * 97)
        colours.insert(uint32_t(image.rgba[i]) << 16 | uint32_t(image.rgba[i + 1]) << 8 | image.rgba[i + 2]);
    EXPECT_GT(colours.size(), 50u);
    // The panel's colour at a point inside its rectangle, clear of the label, and not outside it.
    Engine::PixelRect panel = handles.panel->ScreenRect();
    glm::vec3 orange = glm::vec3(handles.panel->color);
    EXPECT_LT(Distance(Rgb(image, panel.min + glm::vec2(20, panel.size.y * 0.5f)), orange), 0.02f);
    EXPECT_GT(Distance(Rgb(image, panel.min - glm::vec2(0, 30)), orange), 0.2f);
    // The label's glyphs are drawn in white inside the panel, near its centre.
    int white = 0;
    for (int y = int(panel.min.y); y < int(panel.Max().y); ++y)
        for (int x = int(panel.min.x); x < int(panel.Max().x); ++x)
            if (Distance(Rgb(image, {x, y}), glm::vec3(1)) < 0.05f) ++white;
    EXPECT_GT(white, 500);
    const auto& stats = render->Stats();
    EXPECT_GT(stats.drawCalls, 5);
    EXPECT_GT(stats.triangles, 100);
}

TEST_F(PlatformRender, LabelsAreLaidOutOncePerChange) {
    Open();
    runtime->Frame();
    EXPECT_GE(render->Stats().textLayouts, 1);
    runtime->Frame();
    EXPECT_EQ(render->Stats().textLayouts, 0) << "nothing changed";
    handles.label->SetText("Changed");
    runtime->Frame();
    EXPECT_EQ(render->Stats().textLayouts, 1);
    // A name of one long word, as a damaged store or list may hold: drawn, and then kept.
    handles.label->SetText(std::string(5000, 'W'));
    runtime->Frame();
    EXPECT_EQ(render->Stats().textLayouts, 1);
    for (int i = 0; i < 3; ++i) runtime->Frame();
    EXPECT_EQ(render->Stats().textLayouts, 0);
    handles.label->color = glm::vec4(0, 0, 0, 1);
    runtime->Frame();
    EXPECT_EQ(render->Stats().textLayouts, 1) << "a new colour is a new layout";
}

TEST_F(PlatformRender, TextThatOverflowsTheGlyphAtlasIsDrawnAsWithARoomyOne) {
    // At 64 pixels a 128-pixel atlas holds a handful of glyphs. A second label fills it up while
    // the first one's glyphs are already batched (the atlas is emptied under them), and then a
    // frame's own text outgrows it.
    const char* texts[] = {"Battle 3", "Quick brown fox", "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 jumps"};
    auto frames = [&](int atlasSize) {
        Open(false, atlasSize);
        auto* second = PlatformTestScene::Widget<Engine::Text>(runtime->GetScene(), "Second",
                                                               handles.panel->GetSceneObject().Parent(), {0.5f, 0.5f},
                                                               {0, 200}, {600, 120});
        second->fontSize = 64;
        second->color = {0.1f, 0.2f, 0.5f, 1};
        second->GetSceneObject().SetActive(true);
        std::vector<Platform::Image> images;
        for (const char* text : texts) {
            handles.label->text = text;
            second->text = std::string(text) + " wavy";
            images.push_back(Frame());
        }
        TearDown();
        return images;
    };
    std::vector<Platform::Image> roomy = frames(1024), tight = frames(128);
    ASSERT_EQ(roomy.size(), tight.size());
    for (size_t i = 0; i < roomy.size(); ++i) {
        ASSERT_EQ(roomy[i].rgba.size(), tight[i].rgba.size());
        size_t differing = 0;
        for (size_t p = 0; p < roomy[i].rgba.size(); ++p)
            differing += std::abs(int(roomy[i].rgba[p]) - int(tight[i].rgba[p])) > 24;
        EXPECT_EQ(differing, 0u) << "\"" << texts[i] << "\"";
    }
}

TEST_F(PlatformRender, AWorldPointProjectedByTheCameraLandsOnItsDrawnPixel) {
    Open();
    // A small, bright, unlit marker: its pixel is wherever the camera model says the point is.
    auto marker = PlatformTestScene::Colour({1, 0, 1, 1});
    marker->unlit = true;
    for (glm::vec3 at : {glm::vec3(-4, 0.2f, 3), glm::vec3(2, 5, -1), glm::vec3(4.5f, 0, -3.5f)}) {
        Engine::SceneObject* o = PlatformTestScene::Solid(runtime->GetScene(), "Marker",
                                                          Engine::MeshFactory::Sphere(0.12f, 12, 6), {marker}, at);
        Platform::Image image = Frame();
        glm::vec3 screen = handles.camera->WorldToScreenPoint(at);
        EXPECT_LT(Distance(Rgb(image, glm::vec2(screen)), {1, 0, 1}), 0.05f)
            << "at " << at.x << "," << at.y << "," << at.z;
        // And the way back: the pixel's world point lies on the camera's ray through it.
        Engine::Ray ray = handles.camera->ScreenPointToRay(glm::vec2(screen));
        glm::vec3 toPoint = at - ray.origin;
        EXPECT_LT(glm::length(glm::cross(glm::normalize(ray.direction), toPoint)), 1e-3f);
        Engine::Destroy(o);
        runtime->Frame();
    }
}

TEST_F(PlatformRender, LinesAreRibbonsOfTheirWidthFacingTheCamera) {
    Open();
    Platform::Image image = Frame();
    glm::vec3 yellow{1, 0.85f, 0.1f};
    // The middle of the first segment is on the ribbon; a point well beyond its half width is not.
    glm::vec3 mid = (handles.aim->WorldPosition(0) + handles.aim->WorldPosition(1)) * 0.5f;
    glm::vec2 at = glm::vec2(handles.camera->WorldToScreenPoint(mid));
    EXPECT_LT(Distance(Rgb(image, at), yellow), 0.05f); // lines are unlit: their own colour
    float pixelsPerUnit = float(runtime->screen.height) / (2 * handles.camera->orthographicSize);
    glm::vec2 off = at + glm::vec2(0.7f, 0.7f) * pixelsPerUnit;
    EXPECT_GT(Distance(Rgb(image, off), yellow), 0.3f);
}

TEST_F(PlatformRender, HiddenRenderersAndInactiveObjectsAreNotDrawn) {
    Open();
    auto marker = PlatformTestScene::Colour({1, 0, 1, 1});
    marker->unlit = true;
    glm::vec3 at{0, 6, 0};
    Engine::SceneObject* o =
        PlatformTestScene::Solid(runtime->GetScene(), "Marker", Engine::MeshFactory::Box(glm::vec3(1)), {marker}, at);
    glm::vec2 pixel = glm::vec2(handles.camera->WorldToScreenPoint(at));
    EXPECT_LT(Distance(Rgb(Frame(), pixel), {1, 0, 1}), 0.05f);
    o->GetComponent<Engine::MeshRenderer>()->SetEnabled(false);
    EXPECT_GT(Distance(Rgb(Frame(), pixel), {1, 0, 1}), 0.3f);
    o->GetComponent<Engine::MeshRenderer>()->SetEnabled(true);
    o->SetActive(false);
    EXPECT_GT(Distance(Rgb(Frame(), pixel), {1, 0, 1}), 0.3f);
}

TEST_F(PlatformRender, ShadersBuildUnderOpenGlEs) {
    // Desktop GL forgives what ES rejects (precision before outputs): build everything under ES.
    Open(true);
    EXPECT_TRUE(Platform::Gl().es) << window->Description();
    Platform::Image image = Frame();
    EXPECT_LT(
        Distance(Rgb(image, handles.panel->ScreenRect().min + glm::vec2(20, 80)), glm::vec3(handles.panel->color)),
        0.02f);
}

TEST(PlatformShader, EsSourcesGetTheirVersionAndPrecisionFirst) {
    std::string fs = Platform::Shader::Prepare("out vec4 c;\nvoid main() { c = vec4(1.0); }\n", true, true);
    EXPECT_EQ(fs.rfind("#version 300 es\nprecision mediump float;\n", 0), 0u);
    std::string vs = Platform::Shader::Prepare("void main() {}\n", false, false);
    EXPECT_EQ(vs.rfind("#version 330 core\n", 0), 0u);
    EXPECT_EQ(vs.find("precision"), std::string::npos);
}

} // namespace
