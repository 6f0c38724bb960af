// A one-shot's whole life on the null audio device: the play (a pooled audio source, the event's
// clip, volume and group), the frame in which the manager sees it end and takes that audio source
// back.
// The clip is shorter than a frame, so every iteration is one play and one end. Heap allocations
// inside the timed loop are counted through a replaced global operator new and reported per
// one-shot: once the pool is warm there should be none.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <new>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/AudioManager/AudioManagerTypes.h"
#include "bench/support/CountingAllocator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using namespace Corvane;

constexpr float kFrame = 1.0f / 60.0f;

void BM_OneShotPlayAndEnd(benchmark::State& state) {
    engine::World world;
    if (!world.Service<engine::AudioSystem>().Open("null")) {
        state.SkipWithError("the null audio device did not open");
        return;
    }
    RegisterAudioManagerTypes();
    // 10 ms at 8 kHz: over before the next frame.
    std::unique_ptr<engine::AudioClip> clip = engine::AudioClip::Create("tick", 80, 1, 8000);
    auto table = engine::ScriptableObject::CreateInstance<AudioEventsData>();
    table->Events().Set("Tick", AudioData({clip.get()}));

    engine::GameObject* go = engine::GameObject::Create("Audio");
    go->SetActive(false);
    AudioManager* manager = go->AddComponent<AudioManager>();
    manager->m_AudioEventFile = table.get();
    manager->m_InitialSourceCount = 4;
    go->SetActive(true);
    world.RunFrames(1, kFrame);

    // Warm up: the pool, the recorded-call journal and the device's voice table reach their size.
    for (int i = 0; i < 600; ++i) {
        AudioManager::Play("Tick");
        world.RunFrames(1, kFrame);
    }
    std::size_t refused = 0;
    const std::size_t before = benchsupport::AllocationCount();
    for (auto _ : state) {
        if (!AudioManager::Play("Tick")) ++refused;
        world.RunFrames(1, kFrame);
    }
    const double oneShots = static_cast<double>(state.iterations());
    state.counters["allocs_per_oneshot"] = static_cast<double>(benchsupport::AllocationCount() - before) / oneShots;
    state.counters["refused"] = static_cast<double>(refused);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneShotPlayAndEnd);

}  // namespace
