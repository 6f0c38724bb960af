// Position tweens on 50,000 transforms: one tween update (the tween phase of a frame).
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTransforms = 50000;
constexpr float kFrame = 1.0f / 60.0f;

void BM_UpdatePositionTweens(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Transform*> transforms;
    transforms.reserve(kTransforms);
    for (int i = 0; i < kTransforms; ++i) transforms.push_back(engine::GameObject::Create("T")->transform());
    // Tweens::Move is given no manager, so the benchmark updates the main one, where those tweens
    // run.
    engine::TweenManager& manager = engine::TweenManager::Main();
    // Every transform gets its own target x, and the duration of 1000 leaves about 60,000 updates
    // of 1/60 before a tween ends.
    for (std::size_t i = 0; i < transforms.size(); ++i)
        engine::Tweens::Move(transforms[i], engine::Vector3(static_cast<float>(i), 1.0f, 2.0f), 1000.0f);
    // One update outside the timing, so that the work of a tween's first update is not counted
    // with the steady ones.
    manager.Update(kFrame, kFrame);
    const std::size_t before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        ++frames;
    }
    state.counters["allocs_per_update"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_UpdatePositionTweens)->Unit(benchmark::kMillisecond);

void BM_CreatePositionTweens(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Transform*> transforms;
    for (int i = 0; i < kTransforms; ++i) transforms.push_back(engine::GameObject::Create("T")->transform());
    engine::TweenManager& manager = engine::TweenManager::Main();
    // Makes room for all 50,000 tweens up front, so that growing the manager's tables is not part
    // of the timed creation.
    manager.Reserve(kTransforms);
    for (auto _ : state) {
        for (engine::Transform* t : transforms) engine::Tweens::Move(t, engine::Vector3(1.0f, 1.0f, 2.0f), 1.0f);
        state.PauseTiming();
        // The same transforms are used again in the next round, so the old tweens are killed
        // first; otherwise each transform would gather one more tween per round.
        manager.KillAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreatePositionTweens)->Unit(benchmark::kMillisecond);

}  // namespace
