#include "Engine/Core/Runtime.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/SphereCollider.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

using namespace Engine;

namespace {

// A bumpy island of cells x cells quads, about 20 m across.
std::shared_ptr<Mesh> IslandMesh(int cells) {
    auto mesh = std::make_shared<Mesh>();
    const float size = 20, step = size / float(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const float px = -size / 2 + float(x) * step, pz = -size / 2 + float(z) * step;
            const float edge = std::max(std::abs(px), std::abs(pz)) / (size / 2);
            mesh->positions.push_back({px, 0.6f * std::sin(px * 0.7f) * std::cos(pz * 0.5f) - 2 * edge * edge, pz});
        }
    auto at = [cells](int x, int z) { return uint32_t(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            mesh->indices.insert(mesh->indices.end(),
                                 {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    return mesh;
}

void RaycastIsland(benchmark::State& state) {
    Runtime rt;
    rt.MakeCurrent();
    SceneObject* island = rt.GetScene().CreateObject("Island");
    island->SetLayer(9);
    auto mesh = IslandMesh(int(state.range(0)));
    island->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    rt.GetScene().CreateObject("Clouds")->AddComponent<SphereCollider>()->isTrigger = true;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spot(-12, 12);
    std::vector<Ray> rays;
    for (int i = 0; i < 1024; ++i) // camera-like: from above and behind, slanting down
        rays.push_back({{spot(rng), 15, spot(rng) - 10}, {spot(rng) * 0.02f, -1, 0.5f}});
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += Physics::Raycast(rays[i++ & 1023], hit, 100, 1u << 9);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["triangles"] = double(mesh->TriangleCount());
    state.counters["hitRatio"] = double(hits) / double(state.iterations());
}
BENCHMARK(RaycastIsland)->Arg(14)->Arg(40);

// Triggers drift in small circles around their spots, so every step moves them.
struct TriggerField {
    Runtime rt;
    std::vector<Transform*> moving;
    std::vector<glm::vec3> home;
    int stepIndex = 0;

    TriggerField(int triggers, float spacing, int solids) {
        rt.MakeCurrent();
        const int row = int(std::ceil(std::sqrt(float(triggers))));
        for (int i = 0; i < triggers; ++i) {
            SceneObject* o = rt.GetScene().CreateObject("Trigger");
            glm::vec3 p{float(i % row) * spacing, 0, float(i / row) * spacing};
            o->GetTransform().SetPosition(p);
            auto* c = o->AddComponent<SphereCollider>();
            c->radius = 0.5f;
            c->isTrigger = true;
            moving.push_back(&o->GetTransform());
            home.push_back(p);
        }
        const int solidRow = std::max(5, int(std::ceil(std::sqrt(float(solids)))));
        for (int i = 0; i < solids; ++i) {
            SceneObject* o = rt.GetScene().CreateObject("Building");
            o->GetTransform().SetPosition({float(i % solidRow) * 2.5f, 0, float(i / solidRow) * 2.5f});
            o->AddComponent<BoxCollider>();
        }
    }
    void Step() {
        const float t = float(++stepIndex) * 0.02f;
        for (size_t i = 0; i < moving.size(); ++i)
            moving[i]->SetPosition(home[i] + 0.3f * glm::vec3(std::cos(t + float(i)), 0, std::sin(t + float(i))));
        PhysicsWorld::Of(rt).FixedStep(0.02f);
    }
};

void StepTriggersAndColliders(benchmark::State& state) {
    TriggerField field(60, 1.6f, 20);
    for (auto _ : state) field.Step();
    state.counters["pairs"] = double(PhysicsWorld::Of(field.rt).TriggerPairCount());
}
BENCHMARK(StepTriggersAndColliders)->Unit(benchmark::kMicrosecond);

// Spread out (about no pairs) against clustered (each trigger touching its neighbours).
void StepManyTriggers(benchmark::State& state) {
    const bool clustered = state.range(1) != 0;
    TriggerField field(int(state.range(0)), clustered ? 0.8f : 3.0f, 0);
    for (auto _ : state) field.Step();
    state.counters["pairs"] = double(PhysicsWorld::Of(field.rt).TriggerPairCount());
    state.SetLabel(clustered ? "clustered" : "spread");
}
// Triggers with solid colliders at a quarter of their number (fog clouds over buildings), at
// three sizes, spread out and clustered.
void StepTriggersWithColliders(benchmark::State& state) {
    const bool clustered = state.range(1) != 0;
    const int triggers = int(state.range(0));
    TriggerField field(triggers, clustered ? 0.8f : 3.0f, triggers / 4);
    for (auto _ : state) field.Step();
    state.counters["pairs"] = double(PhysicsWorld::Of(field.rt).TriggerPairCount());
    state.SetItemsProcessed(state.iterations() * (triggers + triggers / 4));
    state.SetLabel(clustered ? "clustered" : "spread");
}
BENCHMARK(StepTriggersWithColliders)
    ->Args({60, 0})
    ->Args({240, 0})
    ->Args({960, 0})
    ->Args({60, 1})
    ->Args({240, 1})
    ->Args({960, 1})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(StepManyTriggers)
    ->Args({125, 0})
    ->Args({250, 0})
    ->Args({500, 0})
    ->Args({1000, 0})
    ->Args({125, 1})
    ->Args({250, 1})
    ->Args({500, 1})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
