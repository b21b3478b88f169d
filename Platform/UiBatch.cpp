/*
 * Gathers user interface quads on the CPU and draws them together. Begin empties the lists, the
 * shape methods all funnel into Quad, which appends four vertices and six indices and extends or
 * opens a run, and End uploads everything once and draws run by run. Blending depends on the order
 * of the quads, so runs are merged only with the one before. Runs keep plain pointers to their
 * textures, which must live until End.
 */
#include "Platform/UiBatch.h"
#include "Platform/GlApi.h"

namespace Platform {

namespace {
// Maps pixels to clip space: on a screen 720 wide, x = 0 gives -1, 360 gives 0 and 720 gives 1.
// There is no flip, so y grows upwards.
const char* uiVertexSource = R"(
uniform vec2 uScreen;
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
in vec2 aLocal;
in vec4 aShape;
in vec2 aParams;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Three programs, chosen per run, rather than one branching on the quad's mode: a software
// rasteriser runs every branch for every pixel, so glyphs paid for the rounded box and panels for
// two texture reads. PICTURE runs also carry plain shapes (their mode tells them apart), GLYPH
// runs glyphs alone.
const char* uiFragmentSource = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec2 vParams;
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    vec4 color = vColor;
#ifdef GLYPH
    color.a *= texture(uTexture, vUv).r;
#else
    float d = RoundedBox(vLocal, vShape.xy, min(vShape.z, min(vShape.x, vShape.y)));
    float soft = max(vShape.w, 0.75);
    float coverage = vShape.w < 0.0 ? 1.0 : 1.0 - smoothstep(-soft * 0.5, soft * 0.5, d);
    if (vParams.y > 0.0) coverage *= smoothstep(-vParams.y - soft * 0.5, -vParams.y + soft * 0.5, d);
#ifdef PICTURE
    if (vParams.x > 0.5) color *= texture(uTexture, vUv);
#endif
    color.a *= coverage;
#endif
    if (color.a <= 0.002) discard;
    fragColor = color;
}
)";

// Indexed by Mode, so the order must follow the enum. The chosen text goes in front of the
// fragment source.
const char* const uiProgramDefines[] = {"", "#define PICTURE\n", "#define GLYPH\n"};
} // namespace

UiBatch::UiBatch() {
    // The attributes stand in the same order as the names passed to the shader in Program; a new
    // Vertex field needs an entry in both.
    _buffer = std::make_unique<GpuBuffer>(std::vector<GpuBuffer::Attribute>{{2, offsetof(Vertex, position)},
                                                                            {2, offsetof(Vertex, uv)},
                                                                            {4, offsetof(Vertex, color)},
                                                                            {2, offsetof(Vertex, local)},
                                                                            {4, offsetof(Vertex, shape)},
                                                                            {2, offsetof(Vertex, params)}},
                                          sizeof(Vertex));
}

UiBatch::~UiBatch() = default;

void UiBatch::Begin(int screenWidth, int screenHeight, glm::vec2 origin) {
    _screen = {float(screenWidth), float(screenHeight)};
    _origin = origin;
    _vertices.clear();
    _indices.clear();
    _runs.clear();
}

// The one place where vertices and runs are made. The origin is added to the position alone; local
// stays relative to the quad's centre for the rounded box.
void UiBatch::Quad(const Texture* texture, glm::vec2 min, glm::vec2 size, glm::vec2 uvMin, glm::vec2 uvMax,
                   glm::vec4 color, glm::vec4 shape, glm::vec2 params) {
    // Also keeps the division by size below from meeting a zero.
    if (size.x <= 0 || size.y <= 0 || color.a <= 0) return;
    // Shapes are widened by their edge fade so soft edges and shadows are not cut off.
    float grow = params.x == float(ModeGlyph) || shape.w < 0 ? 0.0f : shape.w * 0.5f + 1.0f;
    glm::vec2 half = size * 0.5f, centre = min + half;
    glm::vec2 lo = min - grow, hi = min + size + grow;
    // Texture coordinates carry on past the edge of a widened quad, so the picture itself is not
    // stretched. At width 10, softness 1 and uv 0 to 1, grow is 1.5 and the left corner gets u =
    // -0.15.
    glm::vec2 uvPerPixel = (uvMax - uvMin) / size;
    auto base = uint32_t(_vertices.size());
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (glm::vec2 p : corners) {
        glm::vec2 uv = uvMin + (p - min) * uvPerPixel;
        _vertices.push_back({p + _origin, uv, color, p - centre, shape, params});
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + i);
    const auto program = Mode(int(params.x));
    // Rect, picture A, Rect, picture A, picture B make two runs: the first Rect's run is taken
    // over by A, the next two quads join it, and B opens another because its texture differs.
    Run* last = _runs.empty() ? nullptr : &_runs.back();
    // Plain shapes join any run but one of glyphs; a picture takes over a run of plain shapes.
    const bool shapeJoins = program == ModeShape && last && last->program != ModeGlyph;
    if (program == ModePicture && last && last->program == ModeShape)
        *last = {texture, ModePicture, last->firstIndex, last->indexCount};
    else if (!shapeJoins && (!last || last->program != program || last->texture != texture))
        _runs.push_back({texture, program, _indices.size() - 6, 0});
    // A new run starts with a count of 0 at the six indices already appended, so this one addition
    // serves new and extended runs alike.
    _runs.back().indexCount += 6;
}

void UiBatch::Rect(glm::vec2 min, glm::vec2 size, glm::vec4 color, UiShape shape) {
    Quad(nullptr, min, size, {0.5f, 0.5f}, {0.5f, 0.5f}, color, {size * 0.5f, shape.radius, shape.softness},
         {float(ModeShape), shape.border});
}

void UiBatch::Picture(const Texture& texture, glm::vec2 min, glm::vec2 size, glm::vec2 uvMin, glm::vec2 uvMax,
                      glm::vec4 color, float radius) {
    Quad(&texture, min, size, uvMin, uvMax, color, {size * 0.5f, radius, 1.0f}, {float(ModePicture), 0});
}

void UiBatch::Tile(const Texture& texture, glm::vec2 min, glm::vec2 size, glm::vec2 uvMin, glm::vec2 uvMax,
                   glm::vec4 color) {
    // The negative softness switches off both the widening in Quad and the edge fade in the
    // shader, so neighbouring pieces neither overlap nor leave a faint line.
    Quad(&texture, min, size, uvMin, uvMax, color, {size * 0.5f, 0, -1.0f}, {float(ModePicture), 0});
}

void UiBatch::Glyph(const Texture& atlas, glm::vec2 min, glm::vec2 size, glm::vec2 uvMin, glm::vec2 uvMax,
                    glm::vec4 color) {
    // Glyph quads are never widened, as their mode is tested in Quad; the glyph program reads
    // neither shape nor border.
    Quad(&atlas, min, size, uvMin, uvMax, color, {size * 0.5f, 0, 0}, {float(ModeGlyph), 0});
}

const Shader& UiBatch::Program(Mode mode) {
    std::unique_ptr<Shader>& shader = _programs[size_t(mode)];
    if (!shader)
        shader = std::make_unique<Shader>(
            "ui", uiVertexSource, std::string(uiProgramDefines[mode]) + uiFragmentSource,
            std::vector<std::string>{"aPosition", "aUv", "aColor", "aLocal", "aShape", "aParams"});
    return *shader;
}

// Draws without depth test or culling, so order alone decides what is on top. Depth writes are
// switched back on at the end; the other states stay as set here. An empty batch touches no GL
// state.
void UiBatch::End(FrameStats& stats) {
    if (_indices.empty()) return;
    GlApi& gl = Gl();
    _buffer->Upload(_vertices, _indices, true);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Shader* used = nullptr;
    for (const Run& run : _runs) {
        const Shader& shader = Program(run.program);
        // Uniforms are set again only when the program changes between runs.
        if (&shader != used) {
            used = &shader;
            shader.Use();
            shader.Set("uScreen", _screen);
            shader.Set("uTexture", 0);
        }
        if (run.texture) run.texture->Bind(0);
        _buffer->Draw(stats, run.firstIndex, run.indexCount);
    }
    gl.DepthMask(GL_TRUE);
}

} // namespace Platform
