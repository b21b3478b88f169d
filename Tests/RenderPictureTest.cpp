/*
 * Checks painting into a Picture, and loading pictures and materials from JSON. Painting steps
 * apply in order, later ones over earlier ones, and the tests read single pixels back to see where
 * edges and blends fall. The loading test follows a material through the asset library to the
 * texture it names, then checks that errors point to the faulty field or step.
 */
#include "Engine/Render/Material.h"
#include "Engine/Render/PicturePainter.h"
#include "RenderTestKit.h"
#include <gtest/gtest.h>

namespace {

using Engine::Picture;

void ExpectColor(const Picture& p, int x, int y, glm::vec4 expected) {
    glm::vec4 c = p.GetPixel(x, y);
    // One step in 255 is allowed, since a value such as 0.5 falls between two steps of an 8-bit
    // channel.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(c[i], expected[i], 1.0f / 255) << "pixel " << x << "," << y << " channel " << i;
}

TEST(RenderPicture, PainterShapesLandWhereAuthoredFromTheBottomLeft) {
    Picture p(20, 10);
    Engine::PicturePainter paint(p);
    paint.Stripes({{1, 0, 0, 1}, {1, 1, 1, 1}}, false);
    ExpectColor(p, 3, 0, {1, 0, 0, 1}); // row 0 is the bottom band
    ExpectColor(p, 3, 9, {1, 1, 1, 1});
    paint.Rect({0, 0}, {5, 10}, {0, 0, 1, 1});
    // The rectangle spans x from 0 to 5, so column 4 is the last one inside and column 5 the first
    // outside.
    ExpectColor(p, 4, 7, {0, 0, 1, 1});
    ExpectColor(p, 5, 7, {1, 1, 1, 1});
    paint.Circle({14, 5}, 3, {0, 1, 0, 0.5f});
    ExpectColor(p, 14, 5, {0.5f, 1, 0.5f, 1}); // half green over white
    ExpectColor(p, 18, 5, {1, 1, 1, 1});
    // A concave arrow head: inside at the tip's shaft, outside in the notch.
    Picture q(10, 10);
    Engine::PicturePainter(q).Polygon({{0, 0}, {5, 3}, {10, 0}, {5, 10}}, {0, 0, 0, 1});
    // The corner (5, 3) dents the base, so along x = 5 the fill runs from y = 3 to the tip at 10.
    ExpectColor(q, 5, 6, {0, 0, 0, 1});
    ExpectColor(q, 5, 1, {0, 0, 0, 0});
    // Edge pixels get partial coverage.
    float a = q.GetPixel(1, 3).a;
    // The left side follows x = y / 2 and goes from 1.5 to 2 across row 3, which leaves about a
    // quarter of pixel 1 covered.
    EXPECT_GT(a, 0);
    EXPECT_LT(a, 1);
}

TEST(RenderPicture, MaterialsAndPicturesLoadFromFilesAndFaultsNameTheStep) {
    RenderTest::TempAssets assets("render-picture");
    assets.Write("Pictures/Flag.json", R"({"width": 6, "height": 4, "smooth": false, "paint": [
        {"stripes": ["#000000", "#ff0000"], "vertical": true},
        {"rect": [0, 0, 6, 1], "color": [1, 1, 0]}]})");
    assets.Write("Materials/Cloth.json", R"({"color": "#80808080", "texture": "Flag", "unlit": true})");
    assets.Write("Pictures/Bad.json", R"({"width": 4, "height": 4, "paint": [{"fill": "#ffffff"}, {"swirl": 1}]})");
    assets.Write("Pictures/Huge.json", R"({"width": 100000, "height": 4})");
    auto cloth = assets.library.Load<Engine::Material>("Cloth");
    ASSERT_TRUE(cloth->texture);
    // Read and checked, but painted only once its pixels are asked for.
    EXPECT_FALSE(cloth->texture->Painted());
    EXPECT_EQ(cloth->texture->Pixels().size(), 6u * 4u * 4u);
    EXPECT_TRUE(cloth->texture->Painted());
    EXPECT_TRUE(cloth->unlit);
    EXPECT_NEAR(cloth->color.a, 128.0f / 255, 1e-6f);
    EXPECT_FALSE(cloth->texture->smooth);
    // Two vertical stripes over six columns give black in 0 to 2 and red in 3 to 5; the rectangle,
    // painted last, covers only row 0.
    ExpectColor(*cloth->texture, 0, 3, {0, 0, 0, 1});
    ExpectColor(*cloth->texture, 5, 3, {1, 0, 0, 1});
    ExpectColor(*cloth->texture, 5, 0, {1, 1, 0, 1});
    auto message = [&](const char* name) {
        try {
            assets.library.Load<Picture>(name);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("loaded");
    };
    EXPECT_NE(message("Bad").find("unknown painting step"), std::string::npos) << message("Bad");
    // Steps are counted from 0, so the valid fill is [0] and the unknown step [1].
    EXPECT_NE(message("Bad").find("[1]"), std::string::npos) << message("Bad");
    EXPECT_NE(message("Huge").find("width"), std::string::npos) << message("Huge");
}

} // namespace
