// Pickups spinning on the spot, as a level's coins do: each a sequence looping forever around
// one blendable turn of 360 degrees about the world's up axis, eased by a curve. In step: all
// started together, so they stand at the same angle on every frame; staggered: each a little
// ahead of the one before.
#include <benchmark/benchmark.h>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kPickups = 200;
constexpr float kFrame = 1.0f / 60.0f;

void BM_UpdateSpinningPickups(benchmark::State& state) {
    const bool staggered = state.range(0) != 0;
    engine::World world;
    engine::TweenManager& manager = engine::TweenManager::Main();
    const engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    for (int i = 0; i < kPickups; ++i) {
        engine::Transform* t = engine::GameObject::Create("Pickup")->transform();
        engine::Sequence s = engine::Tweens::NewSequence();
        s.SetLoops(-1);
        s.Append(engine::Tweens::BlendableRotateBy(t, engine::Vector3(0.0f, 360.0f, 0.0f), 1.6f).SetEase(curve));
        if (staggered) s.Goto(0.01f * static_cast<float>(i), true);
    }
    manager.Update(kFrame, kFrame);
    for (auto _ : state) manager.Update(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * kPickups);
}
BENCHMARK(BM_UpdateSpinningPickups)->ArgName("staggered")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
