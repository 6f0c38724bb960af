// A frame of an interface (null device) with a 50-sprite coin burst in flight and five floating
// texts, against the same frame with nothing flying, in the same run; beside them the yardstick:
// rebuilding those 55 elements' geometry. Heap allocations inside the timed loops are counted
// through a replaced global operator new and reported per frame ("allocs"). The flights' own
// steps allocate nothing (with plain objects in place of the images and no texts the frame
// allocates as the idle one does); what the in-flight frame adds comes from the UI rebuilding
// the moved images' batches and the fading texts' geometry.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "Corvane/Widgets/FloatingText/FloatingText.h"
#include "Corvane/Widgets/FloatingText/FloatingTextSpawner.h"
#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "bench/support/CountingAllocator.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIWorld.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// The coin counter's corner of an interface: a label, an icon, the burst and a praise spawner.
struct Interface {
    engine::World world;
    Corvane::SpriteBurstSpawner* burst = nullptr;
    Corvane::FloatingTextSpawner* praise = nullptr;

    Interface() {
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(720, 1280)));
        engine::Screen::SetSize(720, 1280);
        GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
        root->AddComponent<engine::Canvas>();
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(Vector2(720, 1280));

        GameObject* icon = GameObject::CreateWith<RectTransform>("Icon", root->transform());
        icon->AddComponent<engine::Image>();
        icon->transform()->SetPosition(Vector3(560, 1200, 0));
        GameObject* label = GameObject::CreateWith<RectTransform>("Label", root->transform());
        label->AddComponent<engine::Text>()->SetText("1234");

        GameObject* coin = GameObject::CreateWith<RectTransform>("Coin");
        coin->SetActive(false);
        static_cast<RectTransform*>(coin->transform())->SetSizeDelta(Vector2(48, 48));
        coin->AddComponent<engine::Image>();
        GameObject* burstObject = GameObject::CreateWith<RectTransform>("Burst", root->transform());
        burstObject->SetActive(false);
        burst = burstObject->AddComponent<Corvane::SpriteBurstSpawner>();
        burst->m_PooledObject = coin;
        burst->m_DestinationTransform = icon->transform();
        // Flights that outlast the measurement, so that every frame has them all in the air.
        burst->m_TravelDurationMin = burst->m_TravelDurationMax = 1.0e6f;
        burstObject->SetActive(true);

        GameObject* text = GameObject::CreateWith<RectTransform>("PraiseLabel");
        text->SetActive(false);
        text->AddComponent<engine::Text>()->SetFontSize(48);
        text->AddComponent<Corvane::FloatingText>();
        GameObject* praiseObject = GameObject::CreateWith<RectTransform>("Praise", root->transform());
        praiseObject->SetActive(false);
        praise = praiseObject->AddComponent<Corvane::FloatingTextSpawner>();
        praise->m_TextTemplate = text;
        praise->m_AllowStack = true;
        praise->m_Duration = 1.0e6f;
        praiseObject->SetActive(true);
        world.RunFrames(2, kFrame);
    }

    void Fly() {
        burst->Spawn(50, 500.0);
        for (int i = 0; i < 5; ++i) praise->Spawn("PERFECT!");
        world.RunFrames(30, kFrame);  // out of the burst phase, well into the travel
    }
};

void Report(benchmark::State& state, std::size_t allocations) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_InterfaceFrame_NothingInFlight(benchmark::State& state) {
    Interface ui;
    ui.world.RunFrames(10, kFrame);
    const std::size_t before = benchsupport::AllocationCount();
    for (auto _ : state) ui.world.RunFrames(1, kFrame);
    Report(state, benchsupport::AllocationCount() - before);
}
BENCHMARK(BM_InterfaceFrame_NothingInFlight)->Unit(benchmark::kMicrosecond);

void BM_InterfaceFrame_BurstAndTextsInFlight(benchmark::State& state) {
    Interface ui;
    ui.Fly();
    const std::size_t before = benchsupport::AllocationCount();
    for (auto _ : state) ui.world.RunFrames(1, kFrame);
    Report(state, benchsupport::AllocationCount() - before);
    state.counters["sprites"] = ui.burst->RemainingSprites();
    state.counters["texts"] = ui.praise->pool()->BusyCount();
}
BENCHMARK(BM_InterfaceFrame_BurstAndTextsInFlight)->Unit(benchmark::kMicrosecond);

// The yardstick: the geometry of the same 55 elements rebuilt, once a frame.
void BM_Rebuild55Elements(benchmark::State& state) {
    Interface ui;
    ui.Fly();
    std::vector<engine::Graphic*> flying;
    for (engine::Transform* t : ui.burst->transform()->children())
        if (t->gameObject()->activeSelf()) flying.push_back(t->GetComponent<engine::Image>());
    for (engine::Transform* t : ui.praise->transform()->children())
        if (t->gameObject()->activeSelf()) flying.push_back(t->GetComponent<engine::Text>());
    engine::UIWorld& world = engine::UIWorld::Current();
    for (auto _ : state) {
        for (engine::Graphic* g : flying) g->SetAllDirty();
        world.RunLayoutPhase();
        world.DrawOverlays();
        engine::Graphics::EndFrame();
    }
    state.counters["elements"] = static_cast<double>(flying.size());
}
BENCHMARK(BM_Rebuild55Elements)->Unit(benchmark::kMicrosecond);

}  // namespace
