// Reading and building a scene of a few hundred objects from JSON.
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fstream>
#include <unistd.h>

namespace {

class BenchTower : public Engine::Behaviour {
    SKY_COMPONENT(BenchTower, Engine::Behaviour)
public:
    float range = 1;
    int level = 0;
    Engine::Ref<Engine::SceneObject> top;
    Engine::Ref<BenchTower> neighbour;
    std::vector<glm::vec3> points;
    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("range", range);
        v("level", level);
        v("top", top);
        v("neighbour", neighbour);
        v("points", points);
    }
};
SKY_REGISTER_COMPONENT(BenchTower);

// Writes Scenes/Big.json: `towers` instances of a four-object template, each pointing at the
// previous one, plus as many plain objects: about 5 * towers objects.
std::filesystem::path WriteAssets(int towers) {
    auto root = std::filesystem::temp_directory_path() / fmt::format("skysalvo-assets-bench-{}", getpid());
    std::filesystem::create_directories(root / "Templates");
    std::filesystem::create_directories(root / "Scenes");
    std::ofstream(root / "Templates" / "Tower.json") << R"({
  "components": [{"BenchTower": {"range": 2.5, "level": 1, "top": "Tower/Body/Top", "points": [[0, 1, 0], [1, 0, 1]]}}],
  "children": [{"name": "Body", "position": [0, 1, 0], "children": [{"name": "Top", "rotation": [0, 45, 0]}]},
               {"name": "Base", "scale": [2, 1, 2]}]
})";
    std::string objects;
    for (int i = 0; i < towers; ++i) {
        std::string neighbour = i ? fmt::format(R"("neighbour": "Towers/Tower {}", )", i - 1) : "";
        objects += fmt::format(R"({}{{"template": "Tower", "name": "Tower {}", "position": [{}, 0, {}],
          "override": {{":BenchTower": {{{}"level": {}}}}}}})",
                               i ? "," : "", i, i % 10, i / 10, neighbour, i);
    }
    std::string plain;
    for (int i = 0; i < towers; ++i)
        plain += fmt::format(R"(,{{"name": "Marker {}", "layer": 4, "position": [{}, 2, 0],
          "components": [{{"BenchTower": {{"neighbour": "Towers/Tower {}"}}}}]}})",
                             i, i, i);
    std::ofstream(root / "Scenes" / "Big.json")
        << fmt::format(R"({{"objects": [{{"name": "Towers", "children": [{}]}}{}]}})", objects, plain);
    std::ofstream(root / "scenes.json") << R"(["Big"])";
    return root;
}

struct BenchAssets {
    explicit BenchAssets(int towers) : root(WriteAssets(towers)) {}
    std::filesystem::path root;
    ~BenchAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};
// One folder at a time: both sizes write the same file names.
BenchAssets& Assets(int towers) {
    static std::unique_ptr<BenchAssets> assets;
    static int written = 0;
    if (written != towers) {
        assets.reset();
        assets = std::make_unique<BenchAssets>(towers);
        written = towers;
    }
    return *assets;
}

size_t Count(const Engine::SceneObject& object) {
    size_t n = 1;
    for (auto& child : object.Children()) n += Count(*child);
    return n;
}

// Reading, checking and resolving the file (and its template) from disk.
void BM_ReadSceneFile(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    size_t objects = 0;
    for (auto _ : state) {
        Engine::AssetLibrary library(Assets(int(state.range(0))).root);
        auto scene = library.Load<Engine::SceneAsset>("Big");
        objects = 0;
        for (auto& root : scene->roots) objects += Count(*root);
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_ReadSceneFile)->Arg(100)->Arg(1000)->ArgName("towers")->Unit(benchmark::kMicrosecond);

// Building the scene from the checked asset, as every scene load does (the previous copy is
// destroyed first, with its notifications).
void BM_BuildSceneFromAsset(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    Engine::AssetLibrary library(Assets(int(state.range(0))).root);
    runtime.SetSceneList(library.SceneList());
    for (auto _ : state) runtime.LoadSceneNow(0);
    state.counters["objects"] = double(runtime.GetScene().ObjectCount());
}
BENCHMARK(BM_BuildSceneFromAsset)->Arg(100)->Arg(1000)->ArgName("towers")->Unit(benchmark::kMicrosecond);

} // namespace
