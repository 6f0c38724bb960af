// Throughput of the seeded generator and of the huge-money text (goals: 200 M draws/s and
// 5 M texts/s on one core).
#include <array>
#include <benchmark/benchmark.h>

#include "Corvane/Modules/Core/NumberExtensions.h"
#include "Corvane/Modules/SeededRandom/LehmerRandom.h"

namespace {

void LehmerValue(benchmark::State& state) {
    Corvane::LehmerRandom g(1);
    for (auto _ : state) benchmark::DoNotOptimize(g.Value());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LehmerValue);

void LehmerRangeInt(benchmark::State& state) {
    Corvane::LehmerRandom g(1);
    for (auto _ : state) benchmark::DoNotOptimize(g.Range(0, 100));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LehmerRangeInt);

void ToHugeMoneyString(benchmark::State& state) {
    Corvane::NumberExtensions::GenerateHugeMoneySuffixes();
    // The counting label's mix: small plain numbers and suffixed ones of many magnitudes.
    const std::array<double, 8> values = {0.0, 999.0, 1000.0, 1234567.0, 98765.4321, 3.3e12, 7.25e21, 1.5e100};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Corvane::NumberExtensions::ToHugeMoneyString(values[i], 2));
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ToHugeMoneyString);

}  // namespace
