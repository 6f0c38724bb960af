// OverlapSphere against 500 colliders and one physics step with 2 moving bodies among 300
// triggers, in our physics and, with the same shapes, in Bullet's collision world; a query
// right after one collider moved among 8,000 (ours only); and the 2D world's point query and
// step among 2,000 boxes with one moving body.
#include <benchmark/benchmark.h>
#include <memory>

#include "bench/physics/BenchScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#ifdef CORVANE_HAVE_BULLET
#include "bench/physics/BulletScene.h"
#endif

namespace {

using namespace engine;

// Turns each description into a GameObject with one collider. No world is passed in, so callers
// construct their World first. Sizes go in unchanged, as full box size and capsule height with
// caps, where the Bullet scene converts them.
void Build(const std::vector<bench::PlacedShape>& shapes) {
    for (const bench::PlacedShape& s : shapes) {
        GameObject* go = GameObject::Create("Shape");
        go->transform()->SetPositionAndRotation(s.position, s.rotation);
        Collider* c = nullptr;
        switch (s.kind) {
            case bench::ShapeKind::Box: {
                auto* b = go->AddComponent<BoxCollider>();
                b->SetSize(s.size);
                c = b;
                break;
            }
            case bench::ShapeKind::Sphere: {
                auto* b = go->AddComponent<SphereCollider>();
                b->SetRadius(s.radius);
                c = b;
                break;
            }
            case bench::ShapeKind::Capsule: {
                auto* b = go->AddComponent<CapsuleCollider>();
                b->SetRadius(s.radius);
                b->SetHeight(s.height);
                c = b;
                break;
            }
        }
        // Set through the base pointer, which each of the three cases has filled.
        c->SetIsTrigger(s.trigger);
    }
}

// Counts contacts the way the run's relays do (a component hearing enter and stay).
class Counter : public Component {
public:
    // Running total over all steps; an enter and a stay each add one.
    int calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
};

// The World is the first member, so it exists before the constructor body creates any objects. The
// raw pointers only refer to objects made there and are usable as long as the scene lives.
struct StepScene {
    World world;
    Transform* runner = nullptr;
    Counter* counter = nullptr;

    StepScene() {
        Build(bench::Track(300, true));
        GameObject* root = GameObject::Create("Runner");
        // Kinematic, because the benchmark places the runner itself before each step.
        root->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* capsule = root->AddComponent<CapsuleCollider>();
        capsule->SetRadius(bench::Movers::kRunnerRadius);
        capsule->SetHeight(bench::Movers::kRunnerHeight);
        counter = root->AddComponent<Counter>();
        GameObject* tool = GameObject::Create("Tool", root->transform());
        // As a child the tool follows the runner, so moving the root is enough. The offset must
        // match the one in BulletScene::Step, or the two step benchmarks would test different
        // positions.
        tool->transform()->SetLocalPosition({0.0f, -0.6f, bench::Movers::kToolOffsetZ});
        auto* trigger = tool->AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize(bench::Movers::kToolSize);
        runner = root->transform();
    }
};

void BM_OverlapSphere500_Ours(benchmark::State& state) {
    World world;
    Build(bench::Track(500, false));
    int i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        // Query 1 is centred at (0.4, 0.5, 37). The positions repeat after 13 * 500 = 6,500
        // queries.
        const auto hits = Physics::OverlapSphere(bench::QueryAt(i++, 500), bench::kQueryRadius);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    // i has counted the iterations, so this is the mean number of hits per query.
    state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_OverlapSphere500_Ours);

// A query right after one collider moved (the runner's blade, say), among 8,000 colliders
// that stay put: what the move costs the next query. Counter: colliders.
void BM_OverlapSphereAfterOneMoved8000_Ours(benchmark::State& state) {
    World world;
    Build(bench::Track(8000, false));
    GameObject* mover = GameObject::Create("Mover");
    mover->AddComponent<SphereCollider>()->SetRadius(0.4f);
    Physics::OverlapSphere(bench::QueryAt(0, 8000), bench::kQueryRadius);  // the first sort is not timed
    int i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        // The mover lands 0.5 above the coming query's centre, within the summed radii 0.4 + 0.6,
        // so that query should find it, but only if the move has been taken into account. Both
        // lines must use the same i, which is why only the query increments it.
        mover->transform()->SetPosition(bench::QueryAt(i, 8000) + Vector3(0.0f, 0.5f, 0.0f));
        const auto hits = Physics::OverlapSphere(bench::QueryAt(i++, 8000), bench::kQueryRadius);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_OverlapSphereAfterOneMoved8000_Ours);

void BM_Step2Among300_Ours(benchmark::State& state) {
    StepScene scene;
    PhysicsWorld& physics = PhysicsWorld::Of(scene.world);
    int i = 0;
    for (auto _ : state) {
        // The runner advances 0.2 per step, up to z = 299.8 at step 1,499, and starts again at 0.
        scene.runner->SetPosition(bench::Movers::RunnerAt(i++, 300));
        physics.Step();
        // The counter's callbacks belong to this dispatch, so it follows the step and is part of
        // the measured time.
        physics.DispatchContacts();
    }
    // Callbacks per step, whereas the Bullet benchmark reports touching pairs per step.
    state.counters["calls/step"] = static_cast<double>(scene.counter->calls) / static_cast<double>(i);
}
BENCHMARK(BM_Step2Among300_Ours);

// 2D: boxes along x, about one per metre, in a band 6 m high.
void Build2D(int count) {
    std::uint32_t seed = 777u;
    // A fixed seed makes every run build the same boxes. The multiplication wraps at 32 bits, and
    // the upper 24 bits divided by 2^24 give a value from 0 to just under 1, which a float holds
    // exactly.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Box2D");
        // Arguments in braces are evaluated left to right, so x takes the first random value and y
        // the second. Reordering the calls to next() would change the whole layout.
        go->transform()->SetPosition({static_cast<float>(i) + next() * 0.5f, next() * 6.0f - 3.0f, 0.0f});
        go->transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, next() * 90.0f));
        // Sides run from 0.4 to just under 1.4, so neighbouring boxes can overlap and one point
        // may hit several.
        go->AddComponent<BoxCollider2D>()->SetSize({0.4f + next(), 0.4f + next()});
    }
}

void BM_OverlapPoint2DAmong2000_Ours(benchmark::State& state) {
    World world;
    Build2D(2000);
    int i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const Vector3 at = bench::QueryAt(i++, 2000);
        // The query track runs along z but the boxes lie along x, so z becomes x. Halving the
        // sideways range of ±2.4 gives ±1.2, inside the band of ±3; query 1 lands at (37, 0.2).
        const auto hits = Physics2D::OverlapPointAll({at.z, at.x * 0.5f});
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_OverlapPoint2DAmong2000_Ours);

// One kinematic body with a trigger box running along the boxes: its step and dispatch.
void BM_Step2D1Among2000_Ours(benchmark::State& state) {
    World world;
    Physics2D::SetGravity(Vector2::zero);
    Build2D(2000);
    GameObject* runner = GameObject::Create("Runner2D");
    runner->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
    auto* box = runner->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({0.8f, 1.6f});
    PhysicsWorld2D& physics = PhysicsWorld2D::Of(world);
    int i = 0;
    for (auto _ : state) {
        // Steps of 0.2 take the runner to x = 1999.8 at i = 9,999, the length of the row of boxes,
        // and then back to 0. At y = 0 its box covers heights from -0.8 to 0.8, so it passes many
        // boxes without touching them.
        runner->transform()->SetPosition({static_cast<float>(i++ % 10000) * 0.2f, 0.0f, 0.0f});
        physics.Step();
        physics.DispatchContacts();
    }
}
BENCHMARK(BM_Step2D1Among2000_Ours);

#ifdef CORVANE_HAVE_BULLET
void BM_OverlapSphere500_Bullet(benchmark::State& state) {
    // Same shape count, trigger setting and queries as the version on our own physics, so the two
    // hits/query values can be compared.
    bench::BulletScene scene(bench::Track(500, false));
    int i = 0;
    std::size_t found = 0;
    for (auto _ : state)
        found += static_cast<std::size_t>(scene.OverlapSphere(bench::QueryAt(i++, 500), bench::kQueryRadius));
    state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_OverlapSphere500_Bullet);

void BM_Step2Among300_Bullet(benchmark::State& state) {
    bench::BulletScene scene(bench::Track(300, true));
    // Needed before the first Step, which uses the mover pointers without checking them.
    scene.AddMovers();
    int i = 0;
    std::size_t pairs = 0;
    // Adding up the returned counts also keeps each step's result in use.
    for (auto _ : state) pairs += static_cast<std::size_t>(scene.Step(bench::Movers::RunnerAt(i++, 300)));
    state.counters["pairs/step"] = static_cast<double>(pairs) / static_cast<double>(i);
}
BENCHMARK(BM_Step2Among300_Bullet);
#endif

}  // namespace
