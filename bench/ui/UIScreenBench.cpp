// Layout and draw-list building of a screen with about 300 elements and 2,000 glyphs: ten
// panels, each a vertical layout of fourteen rows (an image and a text each) under a title.
// BM_OneCanvasOfTenTinted: the same screen with each panel a canvas of its own (sorting
// overridden), one image in one panel changing its tint every frame, as a pulsing button does.
// BM_OneTextCounting / BM_OneRowPulsing: the one-canvas screen with one text counting up every
// frame (a score) / one row scaling up and down with its label (a tweened button). They run
// before BM_OneCanvasOfTenTinted, whose screen is made in a world of its own that then runs the
// UI's frames.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIWorld.h"
#include "engine/ui/detail/CanvasBatches.h"

namespace engine {
namespace {

struct Screenful {
    World world;
    std::vector<Graphic*> graphics;
    std::vector<RectTransform*> panels;
    int elements = 0;
    std::size_t glyphs = 0;

    explicit Screenful(bool canvasPerPanel = false) {
        Graphics::SetDevice(CreateNullDevice(Vector2Int(720, 1280)));
        Screen::SetSize(720, 1280);
        GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
        root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(Vector2(360, 640));
        for (int p = 0; p < 10; ++p) {
            GameObject* panel = GameObject::CreateWith<RectTransform>("Panel" + std::to_string(p), root->transform());
            auto* rt = static_cast<RectTransform*>(panel->transform());
            rt->SetSizeDelta(Vector2(170, 120));
            rt->SetAnchoredPosition(
                Vector2(-90.0f + 180.0f * static_cast<float>(p % 2), 250.0f - 125.0f * static_cast<float>(p / 2)));
            if (canvasPerPanel) panel->AddComponent<Canvas>()->SetOverrideSorting(true);
            graphics.push_back(panel->AddComponent<Image>());
            auto* layout = panel->AddComponent<VerticalLayoutGroup>();
            layout->SetChildForceExpandHeight(false);
            panels.push_back(rt);
            Add(panel, "Title " + std::to_string(p), 7.0f);
            for (int r = 0; r < 14; ++r)
                Add(panel, "Item " + std::to_string(p * 14 + r) + " : " + std::to_string(10000 + r * 7) + " pts", 6.0f);
            elements += 1;
        }
        world.RunFrames(2, 1.0f / 60.0f);
        for (Graphic* g : graphics)
            if (auto* t = dynamic_cast<Text*>(g)) glyphs += t->layout().quads.size();
    }

    void Add(GameObject* panel, const std::string& label, float size) {
        GameObject* row = GameObject::CreateWith<RectTransform>("Row", panel->transform());
        row->AddComponent<LayoutElement>()->SetPreferredHeight(8);
        graphics.push_back(row->AddComponent<Image>());
        GameObject* textGo = GameObject::CreateWith<RectTransform>("Label", row->transform());
        auto* trt = static_cast<RectTransform*>(textGo->transform());
        trt->SetAnchors(Vector2::zero, Vector2::one);
        trt->SetSizeDelta(Vector2::zero);
        Text* text = textGo->AddComponent<Text>();
        text->SetFontSize(static_cast<int>(size));
        text->SetText(label);
        graphics.push_back(text);
        elements += 2;
    }

    // What a frame does for the UI after the game's updates: layout, batches, overlay draws.
    void UiFrame() {
        UIWorld& ui = UIWorld::Current();
        ui.RunLayoutPhase();
        ui.DrawOverlays();
        Graphics::EndFrame();
    }
};

Screenful& TheScreen() {
    static Screenful* s = new Screenful();
    return *s;
}

void BM_UnchangedScreen(benchmark::State& state) {
    Screenful& s = TheScreen();
    s.UiFrame();
    for (auto _ : state) s.UiFrame();
    state.counters["elements"] = s.elements;
    state.counters["glyphs"] = static_cast<double>(s.glyphs);
    state.counters["rebuilt"] = UIWorld::Current().lastRebuiltCanvases();
}
BENCHMARK(BM_UnchangedScreen)->Unit(benchmark::kMicrosecond);

void BM_FullRebuild(benchmark::State& state) {
    Screenful& s = TheScreen();
    for (auto _ : state) {
        // Every graphic rebuilds its geometry and every panel its layout.
        for (Graphic* g : s.graphics) g->SetAllDirty();
        for (RectTransform* p : s.panels) LayoutRebuilder::MarkLayoutForRebuild(p);
        s.UiFrame();
    }
    state.counters["elements"] = s.elements;
    state.counters["glyphs"] = static_cast<double>(s.glyphs);
    state.counters["batches"] = UIWorld::Current().canvases().front()->batches().batchCount();
}
BENCHMARK(BM_FullRebuild)->Unit(benchmark::kMicrosecond);

void BM_OneTextCounting(benchmark::State& state) {
    Screenful& s = TheScreen();
    auto* counter = static_cast<Text*>(s.graphics[2]);
    const std::string kept = counter->text();
    int value = 10000;
    for (auto _ : state) {
        counter->SetText(std::to_string(value++) + " pts");
        s.UiFrame();
    }
    state.counters["rebuilt"] = UIWorld::Current().lastRebuiltCanvases();
    counter->SetText(kept);
    s.UiFrame();
}
BENCHMARK(BM_OneTextCounting)->Unit(benchmark::kMicrosecond);

void BM_OneRowPulsing(benchmark::State& state) {
    Screenful& s = TheScreen();
    Transform* row = s.graphics[3]->transform();
    int frame = 0;
    for (auto _ : state) {
        const float scale = 1.0f + 0.01f * static_cast<float>(frame++ % 10);
        row->SetLocalScale(Vector3(scale, scale, 1.0f));
        s.UiFrame();
    }
    state.counters["rebuilt"] = UIWorld::Current().lastRebuiltCanvases();
    row->SetLocalScale(Vector3::one);
    s.UiFrame();
}
BENCHMARK(BM_OneRowPulsing)->Unit(benchmark::kMicrosecond);

void BM_OneCanvasOfTenTinted(benchmark::State& state) {
    static Screenful* s = new Screenful(true);
    auto* pulsing = static_cast<Image*>(s->graphics[1]);
    int frame = 0;
    for (auto _ : state) {
        pulsing->canvasRenderer()->SetColor(Color(1.0f, 1.0f, 1.0f, (frame++ & 1) ? 0.5f : 1.0f));
        s->UiFrame();
    }
    state.counters["rebuilt"] = UIWorld::Current().lastRebuiltCanvases();
}
BENCHMARK(BM_OneCanvasOfTenTinted)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
