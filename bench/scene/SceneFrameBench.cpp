// One frame of 1,000 objects with 3 components each: 3,000 Update calls, 3,000 world-position
// lookups and 1,000 routines resumed per frame (and the same frame at 10,000 and 100,000 objects). Heap allocations inside the timed frames are
// counted through a replaced global operator new and reported per frame.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

#include "bench/support/CountingAllocator.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

float g_sink = 0.0f;

struct Mover : Component {
    float sum = 0.0f;
    void Update() override { sum += transform()->position().x; }
};

struct Spinner : Component {
    float sum = 0.0f;
    void Update() override { sum += transform()->position().y; }
};

struct Pulse : Component {
    float sum = 0.0f;
    int beats = 0;
    void Start() override { StartCoroutine(Beat()); }
    void Update() override { sum += transform()->position().z; }
    Routine Beat() {
        for (;;) {
            ++beats;
            co_yield nullptr;
        }
    }
};

// 10 moving groups of 100 objects each, every object one level below its group.
struct Population {
    World world;
    std::vector<Transform*> groups;
    explicit Population(int objects) {
        for (int g = 0; g < 10; ++g) {
            GameObject* group = GameObject::Create("Group");
            group->transform()->SetPosition(Vector3(static_cast<float>(g), 0.0f, 0.0f));
            groups.push_back(group->transform());
        }
        for (int i = 0; i < objects; ++i) {
            GameObject* go = GameObject::Create("Thing", groups[static_cast<std::size_t>(i % 10)]);
            go->transform()->SetLocalPosition(Vector3(0.0f, static_cast<float>(i), 1.0f));
            go->AddComponent<Mover>();
            go->AddComponent<Spinner>();
            go->AddComponent<Pulse>();
        }
        world.RunFrames(3, 1.0f / 60.0f);  // Starts, first routine steps, warm caches
    }
};

void Measure(benchmark::State& state, bool moveGroups, int objects = 1000) {
    Population population(objects);
    ManualClock& clock = *population.world.manualClock();
    std::size_t allocations = 0;
    float offset = 0.0f;
    for (auto _ : state) {
        if (moveGroups) {
            offset += 0.001f;
            for (Transform* g : population.groups) g->SetLocalPosition(Vector3(offset, 0.0f, 0.0f));
        }
        clock.Advance(1.0 / 60.0);
        const std::size_t before = benchsupport::AllocationCount();
        population.world.RunFrame();
        allocations += benchsupport::AllocationCount() - before;
    }
    for (Pulse* p : FindObjectsOfType<Pulse>()) g_sink += p->sum + static_cast<float>(p->beats);
    benchmark::DoNotOptimize(g_sink);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["routines"] = static_cast<double>(population.world.routines().Count());
}

void BM_Frame1000Objects3Components(benchmark::State& state) { Measure(state, false); }
void BM_Frame1000Objects3ComponentsMovingGroups(benchmark::State& state) { Measure(state, true); }
// The same frame at other sizes, to see how the cost per object grows once the objects no longer
// fit in the caches. Counter: s_per_object.
void BM_FrameObjects3Components(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Measure(state, false, objects);
    // Seconds per object and frame, printed with its prefix (3.2n is 3.2 ns).
    state.counters["s_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Frame1000Objects3Components)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame1000Objects3ComponentsMovingGroups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameObjects3Components)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
