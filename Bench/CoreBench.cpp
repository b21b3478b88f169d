// Costs of the engine core: a frame, searches, instantiation and events.
#include "Bench/AllocationCounter.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Runtime.h"
#include <benchmark/benchmark.h>

namespace {

// Three kinds of small per-frame work, like the game's rules.
class Mover : public Engine::Behaviour {
    SKY_COMPONENT(Mover, Engine::Behaviour)
public:
    // Moves along local z by the current runtime's frame time, so a runtime must be current before
    // a frame runs. The position is written every frame, which keeps transform changes part of the
    // measured cost.
    void Update() override {
        Engine::Transform& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() + glm::vec3(0, 0, Engine::Runtime::Current().time.deltaTime));
    }
};
// Both callbacks raise the same number, so ticks counts updates plus fixed steps and is not a
// frame count.
class Counter : public Engine::Behaviour {
    SKY_COMPONENT(Counter, Engine::Behaviour)
public:
    int ticks = 0;
    // A visitor sees the base class's fields first, then the ones named here; a new field has to
    // be added by hand to be visited.
    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("ticks", ticks);
    }
    void Update() override { ++ticks; }
    void FixedUpdate() override { ++ticks; }
};
class Linker : public Engine::Behaviour {
    SKY_COMPONENT(Linker, Engine::Behaviour)
public:
    Engine::Ref<Engine::SceneObject> target;
    Engine::Ref<Counter> counter;
    float radius = 1;
    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("target", target);
        v("counter", counter);
        v("radius", radius);
    }
    // Resolves the reference anew each frame, and skips the read when it is empty. DoNotOptimize
    // keeps the otherwise unused read from being dropped.
    void LateUpdate() override {
        if (Counter* c = counter.Get()) benchmark::DoNotOptimize(c->ticks);
    }
};
// Has no fields or callbacks of its own: it only gives the search benchmarks a type to find.
class Marked : public Engine::Behaviour {
    SKY_COMPONENT(Marked, Engine::Behaviour)
};

// The runtime is made current before the scene loads, because Mover and the free Engine functions
// take no runtime argument. The scene's builder is empty, so each benchmark starts with only the
// objects it adds.
struct BenchRuntime {
    BenchRuntime() {
        rt.MakeCurrent();
        rt.SetSceneList({{"Bench", [](Engine::Scene&) {}}});
        rt.LoadSceneNow(0);
    }
    Engine::Scene& scene() { return rt.GetScene(); }
    Engine::Runtime rt;
};

Engine::SceneObject* AddObject(Engine::Scene& scene, Engine::SceneObject* parent = nullptr) {
    Engine::SceneObject* o = scene.CreateObject("Object", parent);
    o->AddComponent<Mover>();
    Counter* c = o->AddComponent<Counter>();
    // Points at the counter on the same object, so LateUpdate takes the path that reads through
    // the reference.
    o->AddComponent<Linker>()->counter = c;
    return o;
}

void BM_FrameOf1000ObjectsWith3Behaviours(benchmark::State& state) {
    BenchRuntime b;
    for (int i = 0; i < 1000; ++i) AddObject(b.scene());
    b.rt.Frame(); // everything started
    for (auto _ : state) b.rt.Frame();
    // 1000 objects with 3 behaviours each make 3000 items a frame, so the reported rate is per
    // behaviour.
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_FrameOf1000ObjectsWith3Behaviours);

// The same frame at 10 to 10,000 objects, half of them children of the other half (so that moving
// a parent moves a child), counting what a steady frame allocates.
void BM_FrameOfObjects(benchmark::State& state) {
    BenchRuntime b;
    const int64_t count = state.range(0);
    // The inner call makes the parent and the outer one its child, hence the step of 2: a count of
    // 10 gives 5 pairs. An odd count would add one object too many.
    for (int64_t i = 0; i < count; i += 2) AddObject(b.scene(), AddObject(b.scene()));
    b.rt.Frame();
    b.rt.Frame();
    // Read after the warm-up frames, so that start-up allocations stay out. The count covers the
    // whole process, so anything allocating between here and the second reading would be charged
    // to the frames.
    const uint64_t before = Bench::AllocationCounter::Count();
    for (auto _ : state) b.rt.Frame();
    state.counters["allocs/frame"] =
        double(Bench::AllocationCounter::Count() - before) / double(std::max<int64_t>(1, state.iterations()));
    state.counters["objects"] = double(b.scene().ObjectCount());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfObjects)->RangeMultiplier(10)->Range(10, 10000);

// 1,000 objects, of which `range(0)` carry the searched kind.
void BM_FindObjectsOfType(benchmark::State& state) {
    BenchRuntime b;
    const int matching = int(state.range(0));
    for (int i = 0; i < 1000; ++i) {
        Engine::SceneObject* o = AddObject(b.scene());
        // Spreads the matches evenly: for 10 the step is 100, marking objects 0, 100, up to 900.
        // The argument must divide 1000 to be exact (300 would give step 3 and 334 matches), and
        // zero or more than 1000 would divide by zero.
        if (i % (1000 / matching) == 0) o->AddComponent<Marked>();
    }
    size_t found = 0;
    for (auto _ : state) {
        auto all = Engine::FindObjectsOfType<Marked>();
        found = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["found"] = double(found);
    // Items are matches, not objects searched, so the rate gives the cost per result.
    state.SetItemsProcessed(state.iterations() * int64_t(found));
}
BENCHMARK(BM_FindObjectsOfType)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

void BM_FindObjectOfTypeAmong1000(benchmark::State& state) {
    BenchRuntime b;
    for (int i = 0; i < 1000; ++i) AddObject(b.scene());
    // The only match is added last, after 1000 objects without one.
    AddObject(b.scene())->AddComponent<Marked>();
    for (auto _ : state) benchmark::DoNotOptimize(Engine::FindObjectOfType<Marked>());
}
BENCHMARK(BM_FindObjectOfTypeAmong1000);

// A 20-object template (a root, four branches of four leaves, inner references), copied into a
// scene that already holds `range(0)` objects, then destroyed.
void BM_InstantiateAndDestroy20ObjectTemplate(benchmark::State& state) {
    BenchRuntime b;
    for (int64_t i = 0; i < state.range(0); ++i) AddObject(b.scene());
    // Built on its own rather than through the scene, and declared after the runtime so that it is
    // destroyed before it.
    Engine::SceneObject tmpl("Template");
    tmpl.AddComponent<Counter>();
    for (int i = 0; i < 4; ++i) {
        Engine::SceneObject* branch = tmpl.AddChild(std::make_unique<Engine::SceneObject>("Branch"));
        Counter* counter = branch->AddComponent<Counter>();
        for (int j = 0; j < 4; ++j) {
            Engine::SceneObject* leaf = branch->AddChild(std::make_unique<Engine::SceneObject>("Leaf"));
            Linker* l = leaf->AddComponent<Linker>();
            // Each leaf refers to its branch's counter and to the root, so the copied references
            // reach one and two levels up.
            l->counter = counter;
            l->target = &tmpl;
        }
    }
    for (auto _ : state) {
        Engine::SceneObject* copy = Engine::Instantiate(tmpl, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
        Engine::Destroy(copy);
        // No frame runs in this loop, so pending destroys are carried out here; this puts their
        // cost in the measurement and keeps copies from piling up.
        b.scene().FlushDestroys();
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_InstantiateAndDestroy20ObjectTemplate)->Arg(0)->Arg(1000);

void BM_RaiseEventWith50Listeners(benchmark::State& state) {
    Engine::Event<int, bool> e;
    // Held for the whole benchmark, and destroyed before the event because they are declared after
    // it.
    std::vector<Engine::Connection> connections;
    int sum = 0;
    for (int i = 0; i < 50; ++i) connections.push_back(e.Add([&sum](int v, bool on) { sum += on ? v : 0; }));
    for (auto _ : state) {
        e.Raise(1, true);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_RaiseEventWith50Listeners);

} // namespace
