// Float tweens: creating 64,000 and updating 64,000 running ones, against the same work done
// with tweeny (header-only, used here and nowhere else).
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <sys/resource.h>
#include <tweeny/tweeny.h>
#include <vector>

#include "AllocationCounter.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr int kCount = 64000;
constexpr float kFrame = 1.0f / 60.0f;

void CreateFloats(engine::TweenManager& manager, std::vector<float>& values) {
    for (int i = 0; i < kCount; ++i) {
        // The tween's getter and setter keep this raw pointer, so the vector must neither grow nor
        // go away while the manager can still update the tween.
        float* v = &values[static_cast<std::size_t>(i)];
        // A duration of 1000 at 1/60 per update takes about 60,000 updates, which keeps the tweens
        // running while they are measured.
        manager.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1000.0f);
    }
}

// The count covers the whole process since it started, so only the difference between two readings
// means anything.
long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A fresh manager every time: the tables grow while the tweens are made. Counter: page_faults,
// the minor page faults of one creation round.
void BM_CreateFloatTweens_Cold(benchmark::State& state) {
    std::vector<float> values(kCount);
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = std::make_unique<engine::TweenManager>();
        // Read after the manager is built, so the faults of its construction stay out and those of
        // its growing tables are counted.
        const long before = MinorFaults();
        state.ResumeTiming();
        CreateFloats(*manager, values);
        state.PauseTiming();
        faults += MinorFaults() - before;
        // Destroyed after the second reading and while the timer is paused, so that freeing 64,000
        // tweens adds neither faults nor time.
        manager.reset();
        state.ResumeTiming();
    }
    state.counters["page_faults"] = static_cast<double>(faults) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CreateFloatTweens_Cold)->Unit(benchmark::kMillisecond);

// A manager whose tables already hold that many tweens (slots reused).
void BM_CreateFloatTweens_Warm(benchmark::State& state) {
    std::vector<float> values(kCount);
    engine::TweenManager manager;
    manager.Reserve(kCount);
    // One untimed round of creating and killing fills the tables first; without it the first timed
    // round would pay for first use.
    CreateFloats(manager, values);
    manager.KillAll();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = bench::AllocationCount();
        CreateFloats(manager, values);
        allocations += bench::AllocationCount() - before;
        state.PauseTiming();
        // Each round must start with no live tweens, or the rounds would pile up: 64,000, then
        // 128,000, and so on.
        manager.KillAll();
        state.ResumeTiming();
    }
    state.counters["allocs_per_tween"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kCount);
}
BENCHMARK(BM_CreateFloatTweens_Warm)->Unit(benchmark::kMillisecond);

void BM_UpdateFloatTweens(benchmark::State& state) {
    std::vector<float> values(kCount);
    engine::TweenManager manager;
    CreateFloats(manager, values);
    manager.Update(kFrame, kFrame);  // started: values captured
    // Read after creation and the first update, so their allocations are not charged to the steady
    // updates measured below.
    const std::size_t before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        ++frames;
    }
    state.counters["allocs_per_update"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_UpdateFloatTweens)->Unit(benchmark::kMicrosecond);

using Tweeny = tweeny::tween<float>;

void CreateTweeny(std::vector<Tweeny>& tweens) {
    // Each step(16) advances 16 of the 1,000,000 units, so a tween lasts 62,500 steps and stays in
    // motion like the tweens of CreateFloats.
    for (int i = 0; i < kCount; ++i)
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(1000000).via(tweeny::easing::quadraticOut));
}

void BM_TweenyCreate(benchmark::State& state) {
    std::vector<Tweeny> tweens;
    tweens.reserve(kCount);
    for (auto _ : state) {
        CreateTweeny(tweens);
        state.PauseTiming();
        // clear() keeps the vector's capacity, so the timed push_back calls fill the storage
        // reserved above and never reallocate.
        tweens.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TweenyCreate)->Unit(benchmark::kMillisecond);

void BM_TweenyUpdate(benchmark::State& state) {
    std::vector<Tweeny> tweens;
    tweens.reserve(kCount);
    CreateTweeny(tweens);
    std::vector<float> values(kCount);
    for (auto _ : state) {
        for (std::size_t i = 0; i < tweens.size(); ++i) values[i] = tweens[i].step(16);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TweenyUpdate)->Unit(benchmark::kMicrosecond);

// Both update loops timed in the same run, for the ratio (ours / tweeny; below 1 is faster).
void BM_UpdateRatioAgainstTweeny(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::vector<float> ours(kCount), theirs(kCount);
    engine::TweenManager manager;
    CreateFloats(manager, ours);
    std::vector<Tweeny> tweens;
    tweens.reserve(kCount);
    CreateTweeny(tweens);
    double oursSeconds = 0.0, theirSeconds = 0.0;
    for (auto _ : state) {
        // The reading at b ends the first loop and starts the second, so both are timed in the
        // same iteration and a slow spell of the machine tends to touch both. The benchmark's own
        // reported time covers the two loops together; the split is only in the counters.
        const auto a = Clock::now();
        manager.Update(kFrame, kFrame);
        const auto b = Clock::now();
        for (std::size_t i = 0; i < tweens.size(); ++i) theirs[i] = tweens[i].step(16);
        benchmark::ClobberMemory();
        const auto c = Clock::now();
        oursSeconds += std::chrono::duration<double>(b - a).count();
        theirSeconds += std::chrono::duration<double>(c - b).count();
    }
    state.counters["ours_us"] = oursSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["tweeny_us"] = theirSeconds * 1e6 / static_cast<double>(state.iterations());
    // Dividing the totals gives the same result as dividing the averages, since the iteration
    // count cancels out: 2 s against 8 s gives 0.25.
    state.counters["ratio"] = oursSeconds / theirSeconds;
}
BENCHMARK(BM_UpdateRatioAgainstTweeny)->Unit(benchmark::kMicrosecond);

}  // namespace
