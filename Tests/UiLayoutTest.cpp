/*
 * Checks how widgets turn anchors, pivots and sizes in layout units into pixel rectangles. After a
 * plain table test of the scale calculation, the tests build widgets under a canvas at scale 2, so
 * one layout unit is two pixels, and compare the results with pixel values worked out by hand.
 * Changes are made through the transform, the rectangle's setters or the screen size, and the
 * geometry is then read back. Pixel y grows upwards from the bottom of the screen.
 */
#include "Engine/Ui/UiGrid.h"
#include "UiTestKit.h"
#include <cmath>

using namespace UiTest;
using Engine::Canvas;
using Engine::UiRect;

TEST(UiCanvas, ScaleFactorFollowsScreenAndMatch) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    const glm::vec2 reference{720, 1280};
    // Match 0 takes the width ratio, 1 the height ratio and 0.5 their geometric mean: 1440x1280
    // gives ratios 2 and 1, hence sqrt(2), while 360x2560 gives 0.5 and 2, which cancel to 1. A
    // screen of zero width must yield 1, not 0.
    const Case cases[] = {
        {{720, 1280}, 0, 1},    {{1440, 2560}, 0, 2},      {{1080, 1920}, 0.5f, 1.5f},
        {{1440, 1280}, 0, 2},   {{1440, 1280}, 1, 1},      {{1440, 1280}, 0.5f, std::sqrt(2.0f)},
        {{360, 2560}, 0.5f, 1}, {{1080, 2400}, 1, 1.875f}, {{0, 1280}, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, reference, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

class UiLayout : public UiFixture {
protected:
    // The base constructor has already set 720x1280; the larger size goes in before MakeCanvas so
    // that the canvas is activated with it.
    UiLayout() {
        rt.screen.width = 1440;
        rt.screen.height = 2560;
        canvas = MakeCanvas();
    }
    Engine::SceneObject* Root() { return &canvas->GetSceneObject(); }
    Canvas* canvas;
};

TEST_F(UiLayout, AnchorsPivotAndSizeAtScaleTwo) {
    ASSERT_FLOAT_EQ(canvas->ScaleFactor(), 2);
    // The anchor is the bottom-right corner, x 1440. An offset of -10 units puts the pivot at
    // 1420, and since the pivot is the right edge, the 200 pixel width reaches left to 1220.
    auto* corner = Widget("Corner", Root(), {{1, 0}, {1, 0}, {1, 0}, {-10, 20}, {100, 50}})->GetComponent<UiRect>();
    ExpectRect(corner->ScreenRect(), {1440 - 20 - 200, 40}, {200, 100});
    EXPECT_EQ(corner->Position(), glm::vec2(1420, 40));
    EXPECT_EQ(glm::vec2(corner->GetTransform().Position()), glm::vec2(1420, 40)); // the pivot, in pixels

    // With anchors spread over the parent, the size is added to the parent's: 1440 - 40 by 2560 -
    // 80, with the centred pivot sharing the margin evenly.
    auto* panel = Widget("Panel", Root(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}});
    ExpectRect(panel->GetComponent<UiRect>()->ScreenRect(), {20, 40}, {1400, 2480});
    // Hangs from the panel's top centre at (720, 2520): 20 pixels down, then 100 more for its own
    // height, gives 2400.
    auto* top = Widget("Top", panel, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {50, 50}})->GetComponent<UiRect>();
    ExpectRect(top->ScreenRect(), {670, 2400}, {100, 100});
}

TEST_F(UiLayout, MovingTheTransformMovesTheWidgetAndItsChildren) {
    auto* panel = Widget("Panel", Root(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {300, 200}});
    auto* child = Widget("Child", panel, {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}})->GetComponent<UiRect>();
    auto* rect = panel->GetComponent<UiRect>();
    ASSERT_EQ(rect->Position(), glm::vec2(720, 200));

    // A slide of 415 layout units down, done on the transform in pixels as a rule does it.
    Engine::Transform& t = panel->GetTransform();
    // The transform works in pixels, so 415 units become 830 and the panel's pivot lands at y
    // -630. The anchored position has to be derived back from that, and the child must follow
    // without its own offset changing.
    t.SetPosition(t.Position() - glm::vec3(0, 415, 0) * canvas->ScaleFactor());
    EXPECT_NEAR(rect->AnchoredPosition().y, 100 - 415, 1e-3f);
    ExpectRect(child->ScreenRect(), {720 - 300 + 10, 200 - 830 + 10}, {20, 20});
    EXPECT_NEAR(child->AnchoredPosition().x, 5, 1e-3f);
    EXPECT_NEAR(child->AnchoredPosition().y, 5, 1e-3f);

    rect->SetAnchoredPosition({-50, 0});
    EXPECT_EQ(rect->Position(), glm::vec2(620, 0));
}

TEST_F(UiLayout, ResizingKeepsChildrenAnchored) {
    auto* panel = Widget("Panel", Root(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100}});
    auto* fill = Widget("Fill", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10}})->GetComponent<UiRect>();
    auto* rightEdge =
        Widget("Edge", panel, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {10, 10}})->GetComponent<UiRect>();
    // The panel grows from 400 to 800 pixels wide. The fill keeps its 10 pixel margins, and the
    // edge widget stays against the right side at 800 - 20.
    panel->GetComponent<UiRect>()->SetSizeDelta({400, 100});
    ExpectRect(fill->ScreenRect(), {10, 10}, {780, 180});
    ExpectRect(rightEdge->ScreenRect(), {780, 90}, {20, 20});
}

TEST_F(UiLayout, ScreenChangeLaysOutAgainKeepingLayoutUnits) {
    auto* button =
        Widget("Button", Root(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {300, 200}})->GetComponent<UiRect>();
    button->SetAnchoredPosition({0, -315}); // moved by a rule, then the window shrinks
    rt.screen.width = 720;
    rt.screen.height = 1280;
    // After one frame at scale 1 the offset is still -315 units, though in pixels it went from
    // -630 to -315.
    rt.Frame();
    EXPECT_FLOAT_EQ(canvas->LayoutScale(), 1);
    EXPECT_NEAR(button->AnchoredPosition().y, -315, 1e-3f);
    ExpectRect(button->ScreenRect(), {210, -315}, {300, 200});
}

TEST_F(UiLayout, GridPlacesChildrenRowByRow) {
    auto* grid = Widget("Grid", Root(), {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 300}}, [](Engine::SceneObject& o) {
        auto* g = o.AddComponent<Engine::UiGrid>();
        g->cellSize = {100, 50};
        g->spacing = {10, 10};
        g->padding = {5, 5};
    });
    std::vector<UiRect*> cells;
    // The cells get the default 100x100 place, so the 200x100 pixel results show that the grid's
    // cell size overrides it.
    for (int i = 0; i < 4; ++i) cells.push_back(Widget("Cell", grid, {})->GetComponent<UiRect>());
    cells[2]->GetSceneObject().SetActive(false); // inactive children take no cell
    rt.Frame();
    // Two cells and a gap need 210 units; a third would need 320, more than the grid's 300.
    EXPECT_EQ(grid->GetComponent<Engine::UiGrid>()->ColumnCount(), 2);
    ExpectRect(cells[0]->ScreenRect(), {10, 2450}, {200, 100});
    ExpectRect(cells[1]->ScreenRect(), {230, 2450}, {200, 100});
    // The fourth child takes the first place of the second row, because the third is inactive:
    // 2450 - 20 of spacing - 100 of height is 2330.
    ExpectRect(cells[3]->ScreenRect(), {10, 2330}, {200, 100});
}

TEST_F(UiLayout, ImageGeometryForTheBackend) {
    auto* o = Widget("Flag", Root(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 40}}, [](Engine::SceneObject& w) {
        auto* image = w.AddComponent<Engine::Image>();
        image->picture = std::make_shared<Engine::Picture>(48, 32);
    });
    auto* image = o->GetComponent<Engine::Image>();
    image->preserveAspect = true; // 200 x 80 pixels holds a 3:2 picture as 120 x 80, centred
    ExpectRect(image->DrawRect(), {40, 0}, {120, 80});
    image->style = Engine::ImageStyle::Rounded;
    image->cornerRadius = 10;
    EXPECT_FLOAT_EQ(image->PixelCornerRadius(), 20);
    // A radius of 200 pixels is capped at half the shorter side, 80 / 2.
    image->cornerRadius = 100;
    EXPECT_FLOAT_EQ(image->PixelCornerRadius(), 40);
    image->border = {60, 10, 60, 10};
    glm::vec4 border = image->PixelBorder(); // 240 pixels of side borders shrink to fit 200
    // One factor shrinks all four borders, so the top and bottom go from 20 to about 16.7 although
    // they would have fitted.
    glm::vec4 expected = glm::vec4(120, 20, 120, 20) * (200.0f / 240.0f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(border[i], expected[i], 1e-3f);

    Engine::ColorTarget& target = *image; // colour clips drive images and labels alike
    target.SetColor({0.5f, 0.5f, 0.5f, 0.25f});
    EXPECT_EQ(image->DrawColor(), glm::vec4(0.5f, 0.5f, 0.5f, 0.25f));
}
