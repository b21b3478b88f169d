// Cost against the length of what a file or the player hands the game: island outlines of many
// corners, and labels of one long word or of many '<'. Each should grow about linearly (see the
// fitted complexity at the end of each family).
#include "Engine/Render/MeshFactory.h"
#include "Engine/Ui/RichText.h"
#include "Platform/FontAtlas.h"
#include "Platform/TextLayout.h"
#include "Platform/Window.h"
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A wavy coast with bays and capes, about half its corners concave.
Engine::IslandShape Coast(int corners) {
    Engine::IslandShape shape;
    for (int i = 0; i < corners; ++i) {
        float a = float(i) / float(corners) * 6.2831853f;
        float r = 5 + 0.6f * std::sin(7 * a) + 0.25f * std::sin(31 * a) + 0.08f * std::sin(173 * a);
        shape.outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return shape;
}

void IslandMeshOfCorners(benchmark::State& state) {
    Engine::IslandShape shape = Coast(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::MeshFactory::Island(shape));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(IslandMeshOfCorners)->RangeMultiplier(4)->Range(2000, 128000)->Unit(benchmark::kMillisecond)->Complexity();

void RichTextOfBrackets(benchmark::State& state) {
    std::string text(size_t(state.range(0)), '<');
    for (auto _ : state) benchmark::DoNotOptimize(Engine::RichText::Parse(text, glm::vec4(1)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(RichTextOfBrackets)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMicrosecond)->Complexity();

void TextLayoutOfOneLongWord(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        Platform::Window window(Platform::Window::Options{}); // the atlas is a GL texture
        Platform::FontAtlas font;
        std::vector<Engine::TextRun> runs{{std::string(size_t(state.range(0)), 'W'), glm::vec4(1)}};
        Engine::PixelRect rect{{0, 0}, {400, 80}};
        for (auto _ : state)
            benchmark::DoNotOptimize(
                Platform::TextLayout::Layout(font, runs, 32, true, rect, Engine::TextAlignment::MiddleCenter));
        state.SetComplexityN(state.range(0));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(TextLayoutOfOneLongWord)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace
namespace {
void TriangulateOfCorners(benchmark::State& state) {
    Engine::IslandShape shape = Coast(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::MeshFactory::Triangulate(shape.outline));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(TriangulateOfCorners)->RangeMultiplier(4)->Range(2000, 32000)->Unit(benchmark::kMillisecond)->Complexity();
} // namespace
