/*
 * Stores RGBA pixels with optional delayed painting, and reads pictures from JSON. ReadPicture
 * checks the size and runs each painting step through a recording PicturePainter, so mistakes
 * surface at load time. The recorded steps are handed to PaintLater, and the first access to the
 * pixels replays them through PaintNow. Pixel reads and writes go through that same gate, so they
 * see the finished painting.
 */
#include "Engine/Render/Picture.h"
#include "Engine/Core/AssetTypeRegistry.h"
#include "Engine/Render/PicturePainter.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {
// Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128.
uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

// Negative sides count as 0, giving an empty picture. The canvas starts fully transparent.
Picture::Picture(int width, int height)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4, 0) {}

// Drops the current pixels and frees their memory. Width and height stay, so PaintNow can allocate
// the canvas again.
void Picture::PaintLater(std::function<void(Picture&)> paint) {
    _paint = std::move(paint);
    _pixels.clear();
    _pixels.shrink_to_fit();
}

// Const so that plain reads can trigger it; the pixels and the pending painting are mutable for
// this reason. Once painted, further calls return at once.
void Picture::PaintNow() const {
    if (!_paint) return;
    auto paint = std::move(_paint);
    _paint = nullptr; // the painting itself reads and writes pixels
    _pixels.assign(size_t(_width) * size_t(_height) * 4, 0);
    paint(const_cast<Picture&>(*this));
}

const std::vector<uint8_t>& Picture::Pixels() const {
    PaintNow();
    return _pixels;
}

// Coordinates outside the picture read as transparent and do not trigger the painting.
glm::vec4 Picture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return glm::vec4(0);
    PaintNow();
    // Four bytes per pixel, row by row: in a picture 48 wide, pixel (2, 1) starts at byte (48 + 2)
    // * 4 = 200.
    const uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Picture::SetPixel(int x, int y, glm::vec4 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // Owed painting must come first: until then the buffer is empty, and a later painting would
    // wipe this write.
    PaintNow();
    uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4];
    for (int i = 0; i < 4; ++i) p[i] = ToByte(color[i]);
}

void Picture::BlendPixel(int x, int y, glm::vec4 color, float amount) {
    float a = std::clamp(color.a * amount, 0.0f, 1.0f);
    if (a <= 0) return;
    glm::vec4 dst = GetPixel(x, y);
    float outA = a + dst.a * (1 - a);
    // Colours are stored without alpha multiplied in, so the mix is weighted by alpha and divided
    // by the result's. Half-transparent white over an empty pixel stays white at alpha 0.5; over
    // opaque black it gives mid grey at alpha 1.
    glm::vec3 rgb = outA > 0 ? (glm::vec3(color) * a + glm::vec3(dst) * dst.a * (1 - a)) / outA : glm::vec3(0);
    SetPixel(x, y, glm::vec4(rgb, outA));
}

} // namespace Engine

// ---- Reading Assets/Pictures/<Name>.json (format in Picture.h) ----

namespace Engine {
namespace {

// At this limit a picture takes 4096 * 4096 * 4 bytes, or 64 MiB, once painted.
constexpr int kMaxSide = 4096;

float Number(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    return j.get<float>();
}

std::vector<float> Numbers(const nlohmann::json& j, size_t count, LoadContext& ctx) {
    if (!j.is_array() || j.size() != count) ctx.Fail("expected a list of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (auto& e : j) out.push_back(Number(e, ctx));
    return out;
}

glm::vec4 StepColor(const nlohmann::json& step, LoadContext& ctx) {
    auto it = step.find("color");
    // The lines below dereference the iterator, so this code relies on Fail not returning.
    if (it == step.end()) ctx.Fail("missing \"color\"");
    ctx.PushField("color");
    glm::vec4 c = Detail::ReadColor(*it, ctx);
    ctx.PopField();
    return c;
}

// The first key found decides the kind of step, in the order tested here. Each branch must pop the
// field it pushed, or later errors would be reported under the wrong path.
void PaintStep(PicturePainter& painter, const nlohmann::json& step, LoadContext& ctx) {
    if (!step.is_object()) ctx.Fail("expected a painting step such as {\"fill\": \"#ffffff\"}");
    // Pushes the field name and leaves it pushed, so errors in the value name that field; the
    // caller pops it.
    auto field = [&](const char* name) -> const nlohmann::json& {
        ctx.PushField(name);
        return step.at(name);
    };
    if (step.contains("fill")) {
        painter.Fill(Detail::ReadColor(field("fill"), ctx));
    } else if (step.contains("rect")) {
        auto v = Numbers(field("rect"), 4, ctx);
        // Popped before the colour is read, so a colour error is reported beside "rect" and not
        // inside it.
        ctx.PopField();
        painter.Rect({v[0], v[1]}, {v[2], v[3]}, StepColor(step, ctx));
        return;
    } else if (step.contains("circle")) {
        auto v = Numbers(field("circle"), 3, ctx);
        ctx.PopField();
        painter.Circle({v[0], v[1]}, v[2], StepColor(step, ctx));
        return;
    } else if (step.contains("polygon")) {
        const auto& list = field("polygon");
        if (!list.is_array() || list.size() < 3) ctx.Fail("expected at least three [x, y] points");
        std::vector<glm::vec2> points;
        for (auto& p : list) {
            auto v = Numbers(p, 2, ctx);
            points.push_back({v[0], v[1]});
        }
        ctx.PopField();
        painter.Polygon(points, StepColor(step, ctx));
        return;
    } else if (step.contains("stripes")) {
        const auto& list = field("stripes");
        if (!list.is_array() || list.empty()) ctx.Fail("expected a list of colours");
        std::vector<glm::vec4> colors;
        for (auto& c : list) colors.push_back(Detail::ReadColor(c, ctx));
        ctx.PopField();
        bool vertical = false;
        if (auto it = step.find("vertical"); it != step.end()) {
            ctx.PushField("vertical");
            Detail::ReadNumber(*it, vertical, ctx);
            ctx.PopField();
        }
        painter.Stripes(colors, vertical);
        return;
    } else {
        ctx.Fail("unknown painting step: expected fill, stripes, rect, circle or polygon");
    }
    // Closes the field of the fill branch, the one branch that does not return by itself.
    ctx.PopField();
}

int Side(const nlohmann::json& file, const char* name, LoadContext& ctx) {
    ctx.PushField(name);
    auto it = file.find(name);
    if (it == file.end() || !it->is_number_integer()) ctx.Fail("expected a whole number of pixels");
    int v = it->get<int>();
    if (v < 1 || v > kMaxSide) ctx.Fail("expected 1 to " + std::to_string(kMaxSide) + " pixels");
    ctx.PopField();
    return v;
}

// Width and height are required. Without "smooth" the picture's default stands, and without
// "paint" it stays a transparent canvas.
std::shared_ptr<Asset> ReadPicture(const nlohmann::json& file, LoadContext& ctx) {
    if (!file.is_object()) ctx.Fail("expected an object with width, height and paint");
    ctx.CheckKnownFields(file, {{"width", "int"}, {"height", "int"}, {"smooth", "bool"}, {"paint", "list"}});
    auto picture = std::make_shared<Picture>(Side(file, "width", ctx), Side(file, "height", ctx));
    if (auto it = file.find("smooth"); it != file.end()) {
        ctx.PushField("smooth");
        Detail::ReadNumber(*it, picture->smooth, ctx);
        ctx.PopField();
    }
    if (auto it = file.find("paint"); it != file.end()) {
        ctx.PushField("paint");
        if (!it->is_array()) ctx.Fail("expected a list of painting steps");
        // Checked now, painted when first needed, from the steps the check recorded.
        auto steps = std::make_shared<std::vector<PicturePainter::Step>>();
        // The recorder needs a picture to refer to but leaves it untouched while it records.
        PicturePainter recorder(*picture, steps.get());
        for (size_t i = 0; i < it->size(); ++i) {
            ctx.PushField("[" + std::to_string(i) + "]");
            PaintStep(recorder, (*it)[i], ctx);
            ctx.PopField();
        }
        ctx.PopField();
        // The closure shares ownership of the steps, which outlive this function and are released
        // after PaintNow has run them. It takes the picture as an argument, so the picture does
        // not hold a reference to itself.
        picture->PaintLater([steps](Picture& p) {
            PicturePainter painter(p);
            for (const auto& step : *steps) step(painter);
        });
    }
    return picture;
}

// Constructed during static initialisation, which ties the "Pictures" kind to ReadPicture.
const AssetTypeRegistrar pictureKind{"Pictures", Picture::StaticType(), ReadPicture};

} // namespace
} // namespace Engine
