// Fluid steps per second on the offscreen gles3 device (this machine's software driver), against
// the memory bandwidth measured in the same run by copying what a step moves: 84 dispatches,
// a copy and a blit, each touching about seven 8-byte texels per cell. The CPU column is the
// whole process's, the driver's threads included: the work a step costs, which a busy machine
// changes far less than the wall time. On a shared machine the scheduler splits the cores between
// sessions, so the driver's threads (one per core, LP_NUM_THREADS) get this session's share while
// the copy needs a single core.
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Modules/NSFluids/NSFluids.h"
#include "Corvane/Modules/NSFluids/NSFluidsTypes.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

constexpr double kBytesPerCellPerPass = 7.0 * 8.0;
constexpr double kPassesPerStep = 86.0;

bool EnsureDevice(benchmark::State& state) {
    static bool tried = false, ok = false;
    if (!tried) {
        tried = true;
        std::string error;
        auto device = engine::CreateOffscreenGles3Device(engine::Vector2Int(64, 64), error);
        ok = device && device->supportsComputeShaders();
        if (ok) engine::Graphics::SetDevice(std::move(device));
    }
    if (!ok) state.SkipWithError("no offscreen OpenGL ES 3.1 context");
    return ok;
}

void BM_FluidStep(benchmark::State& state) {
    if (!EnsureDevice(state)) return;
    Corvane::RegisterNSFluidsTypes();
    engine::World world;
    engine::GameObject* go = engine::GameObject::Create("Fluid");
    auto* fluids = go->AddComponent<Corvane::NSFluids>();
    fluids->SetResolution(static_cast<int>(state.range(0)));
    fluids->m_ComputeShader = engine::Handle<engine::ComputeShader>(engine::ComputeShader::Find("NSFluids"));
    fluids->m_Shader = engine::Handle<engine::Shader>(engine::Shader::Find("Corvane/NSFluidsDye"));
    fluids->Init();
    world.RunFrames(1, 1.0f / 60.0f);
    for (auto _ : state) {
        fluids->InjectDyeAt(engine::Vector2(0.1f, 0.0f));
        fluids->ManualUpdate();
        engine::Graphics::EndFrame();  // waits for the GPU work to finish
    }
    const double cells = static_cast<double>(fluids->ResolutionX()) * fluids->ResolutionY();
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes/step"] = cells * kBytesPerCellPerPass * kPassesPerStep;
}
BENCHMARK(BM_FluidStep)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The bandwidth limit: copying a step's worth of bytes at 512 (read and write counted once).
void BM_StepBytesCopy(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(512.0 * 512.0 * kBytesPerCellPerPass * kPassesPerStep / 2.0);
    std::vector<char> a(bytes, 1), b(bytes);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), bytes);
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes) * 2);
    state.counters["steps/s limit"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StepBytesCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
