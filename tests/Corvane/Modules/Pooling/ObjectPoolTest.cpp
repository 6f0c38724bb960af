/*
 * Exercises a pool that keeps inactive copies of a template in a queue, lends them out, takes them
 * back, and can leave them as spares for a later pool of the same template. MakePool sets a pool
 * up while its object is inactive, because waking it starts the fill. Frames run by the world
 * drive whatever is spread over time: progressive fills, destruction, and the moment when taken
 * copies of a departing pool become spares. Tests follow the copies through the two counts, the
 * queue order and the warnings in the log.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Corvane/Modules/Pooling/ObjectPool.h"
#include "Corvane/Modules/Pooling/PooledParticle.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using Corvane::ObjectPool;
using engine::GameObject;
using engine::LogLevel;
using Method = ObjectPool::ExtensionMethod;

struct PoolTest : ::testing::Test {
    // Members are built in this order, so the capture already runs while the world and the
    // template are made, and it is destroyed last.
    engine::Log::Capture log;
    engine::World world;
    GameObject* coin = GameObject::CreateDetached("Coin");

    // A pool on a fresh object, configured before it wakes.
    ObjectPool* MakePool(int initialCount, Method method = Method::Add, int perFrame = 0) {
        GameObject* holder = GameObject::Create("Pool");
        holder->SetActive(false);
        auto* pool = holder->AddComponent<ObjectPool>();
        pool->m_PooledObject = coin;
        pool->m_InitialCount = initialCount;
        pool->m_ExtensionMethod = method;
        pool->m_ProgressiveInstantiationPerFrame = perFrame;
        // Waking fills the pool, so the caller gets it back with all its copies, or with only the
        // first when perFrame is not 0.
        holder->SetActive(true);
        return pool;
    }
    std::size_t Warnings() const { return log.Count(LogLevel::Warning); }
};

TEST_F(PoolTest, FillsInOneGoWithInactiveChildrenAnnouncingEachCopy) {
    ObjectPool* pool = MakePool(5);
    EXPECT_EQ(pool->AvailableCount(), 5);
    EXPECT_EQ(pool->BusyCount(), 0);
    for (const auto& copy : pool->Pool()) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform()->parent(), pool->transform());
    }

    std::vector<GameObject*> added;
    // Subscribing after the first fill leaves out its five copies, so only those made by
    // SetPoolData are heard.
    auto subscription = pool->OnObjectAdded.Subscribe([&](GameObject* go) { added.push_back(go); });
    // New pool data replaces the contents rather than adding to them: five copies before, two
    // after.
    pool->SetPoolData(coin, 2, Method::Add);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0], pool->Pool()[0].Get());
    EXPECT_EQ(pool->AvailableCount(), 2);
}

TEST_F(PoolTest, ProgressiveFillMakesOneCopyAtOnceThenPerFrameCopiesEachFrame) {
    struct Case {
        int perFrame;
        std::vector<int> countsByFrame;  // at the start, then after each frame
    };
    // With 2 per frame the count goes 1, 3, 5 and then stays at the target of 5. A negative
    // setting such as -1 behaves like 1 per frame.
    const Case cases[] = {{2, {1, 3, 5, 5}}, {1, {1, 2, 3, 4}}, {-1, {1, 2, 3, 4}}};
    for (const Case& c : cases) {
        ObjectPool* pool = MakePool(5, Method::Add, c.perFrame);
        std::vector<int> counts{pool->AvailableCount()};
        for (int frame = 0; frame < 3; ++frame) {
            world.RunFrames(1, 0.02f);
            counts.push_back(pool->AvailableCount());
        }
        EXPECT_EQ(counts, c.countsByFrame) << "per frame " << c.perFrame;
    }
}

TEST_F(PoolTest, AnEmptyPoolWarnsOnceAndGrowsByItsMethod) {
    struct Case {
        Method method;
        int initialCount;
        int availableAfterSixTakes;
    };
    // An initial count of 0 with Double still grows by one instead of taking from nothing.
    const Case cases[] = {{Method::Add, 5, 0}, {Method::Double, 5, 4}, {Method::Double, 0, 0}};
    for (const Case& c : cases) {
        // Warnings counts the whole log, so each case has to start with an empty one.
        log.Clear();
        ObjectPool* pool = MakePool(c.initialCount, c.method);
        std::vector<GameObject*> taken;
        for (int i = 0; i < 6; ++i) taken.push_back(pool->PoolTake());
        for (GameObject* go : taken) {
            ASSERT_NE(go, nullptr);
            EXPECT_TRUE(go->activeSelf());
        }
        // Starting from 0, every one of the six takes finds the queue empty and adds a single
        // copy. Growth therefore does not follow the number of copies already lent out, which
        // would add more on later takes and warn less often.
        const std::size_t expectedWarnings = c.initialCount == 0 ? 6u : 1u;
        EXPECT_EQ(Warnings(), expectedWarnings);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, ObjectPool::kGrowWarning));
        EXPECT_EQ(pool->AvailableCount(), c.availableAfterSixTakes);
        EXPECT_EQ(pool->BusyCount(), 6);
    }
}

TEST_F(PoolTest, TakesTheOldestAndClearGivesBackFromTheLastTaken) {
    ObjectPool* pool = MakePool(3);
    GameObject* first = pool->PoolTake();
    GameObject* second = pool->PoolTake();
    GameObject* third = pool->PoolTake();
    EXPECT_EQ(pool->AvailableCount(), 0);

    // The copies went out as first, second, third and come back in reverse, so the queue is now
    // third, second, first.
    pool->Clear();
    EXPECT_EQ(pool->AvailableCount(), 3);
    EXPECT_EQ(pool->BusyCount(), 0);
    EXPECT_FALSE(first->activeSelf() || second->activeSelf() || third->activeSelf());
    EXPECT_EQ(pool->PoolTake(), third);
    EXPECT_EQ(pool->PoolTake(), second);

    // A plain give-back goes to the back of the queue.
    pool->PoolReturn(third);
    // Only first was still queued when third came back, so first leaves before it.
    EXPECT_EQ(pool->PoolTake(), first);
    EXPECT_EQ(pool->PoolTake(), third);
}

TEST_F(PoolTest, HardClearDestroysEveryCopy) {
    ObjectPool* pool = MakePool(7);
    // Handles are used because the copies are about to be destroyed: a handle then tests false,
    // where a raw pointer would dangle.
    const engine::Handle<GameObject> taken = pool->PoolTake();
    pool->PoolTake();
    const engine::Handle<GameObject> queued = pool->Pool().front();
    pool->HardClear();
    EXPECT_EQ(pool->AvailableCount(), 0);
    EXPECT_EQ(pool->BusyCount(), 0);
    // The counts drop to 0 at once, but the objects themselves go only when a frame has run.
    world.RunFrames(1, 0.02f);
    EXPECT_FALSE(taken);
    EXPECT_FALSE(queued);
    EXPECT_EQ(pool->transform()->childCount(), 0);
}

TEST_F(PoolTest, BadUseIsReportedAndLosesNothing) {
    ObjectPool* pool = MakePool(2);
    pool->PoolReturn(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(pool->AvailableCount(), 2);

    // A taken copy its taker destroyed is skipped by Clear.
    GameObject* gone = pool->PoolTake();
    // The pool is not told of this. The copy stays among the busy ones until Clear drops it, which
    // leaves only the one still queued.
    engine::DestroyImmediate(gone);
    pool->Clear();
    EXPECT_EQ(pool->BusyCount(), 0);
    EXPECT_EQ(pool->AvailableCount(), 1);

    // Nothing to copy: an error, and an empty take.
    ObjectPool* empty = MakePool(0);
    // The template is removed after the pool woke with no copies, so the next take has to grow the
    // pool and finds nothing to copy.
    empty->m_PooledObject = nullptr;
    EXPECT_EQ(empty->PoolTake(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ObjectPool] No object to pool"));
}

TEST_F(PoolTest, SetPoolDataDuringAProgressiveFillStopsTheOldFill) {
    ObjectPool* pool = MakePool(6, Method::Add, 1);
    world.RunFrames(1, 0.02f);
    pool->SetPoolData(coin, 3, Method::Add);
    // Ten frames are enough for a leftover first fill to add the rest of its six copies, so ending
    // at 3 shows that it was stopped.
    world.RunFrames(10, 0.02f);
    EXPECT_EQ(pool->AvailableCount(), 3);
}

TEST_F(PoolTest, PooledParticleGivesItsCopyBackWhenTheEffectStops) {
    auto* particles = coin->AddComponent<engine::ParticleSystem>();
    // A looping effect would not stop by itself, and its copy would stay out.
    particles->m_Looping = false;
    particles->m_Duration = 1.0f;
    particles->m_StartLifetime = engine::MinMax(0.25f);
    // The components go on the template before the pool is made, so that its copies carry them.
    coin->AddComponent<Corvane::PooledParticle>();
    ObjectPool* pool = MakePool(1);

    GameObject* effect = pool->PoolTake();
    effect->GetComponent<engine::ParticleSystem>()->Play();
    world.RunFrames(25, 0.02f);
    EXPECT_EQ(pool->BusyCount(), 1);  // still playing at 0.5 s
    // This brings the time to 1.5 s, past the 1 s duration plus the 0.25 s that the last particles
    // can live.
    world.RunFrames(50, 0.02f);
    EXPECT_EQ(pool->BusyCount(), 0);
    EXPECT_EQ(pool->AvailableCount(), 1);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(PoolTest, HandedOnCopiesOutliveTheirPoolAndFillTheNextPoolOfTheTemplate) {
    ObjectPool* first = MakePool(4);
    GameObject* taken = first->PoolTake();
    // Handles are taken before the hand-on, both to remember the queue order and to see afterwards
    // whether the copies survived.
    std::vector<engine::Handle<GameObject>> queued(first->Pool().begin(), first->Pool().end());
    ASSERT_EQ(queued.size(), 3u);
    first->HandOnCopies();
    EXPECT_EQ(first->AvailableCount(), 0);
    EXPECT_EQ(first->BusyCount(), 1);  // a taken copy stays with its pool
    EXPECT_EQ(taken->transform()->parent(), first->transform());
    // This destroys the pool's object and its children, among them the copy still taken, so taken
    // must not be used from here on.
    engine::DestroyImmediate(first->gameObject());
    for (const auto& copy : queued) {
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->scene(), nullptr);  // kept out of every scene: no lookup finds them
    }

    // Another template's pool makes its own copies; the same template's takes the spares first,
    // in their queue order, then makes the rest.
    GameObject* other = GameObject::CreateDetached("Gem");
    std::vector<GameObject*> added;
    // With a count of 0 this pool wakes without claiming spares of coin, its first template, so
    // they are still there for the second pool.
    ObjectPool* gems = MakePool(0);
    auto subscription = gems->OnObjectAdded.Subscribe([&](GameObject* go) { added.push_back(go); });
    gems->SetPoolData(other, 2, Method::Add);
    for (GameObject* go : added) EXPECT_EQ(go->name(), "Gem(Clone)");
    ObjectPool* second = MakePool(5);
    ASSERT_EQ(second->AvailableCount(), 5);
    // Places 0 to 2 hold the three spares; places 3 and 4 are newly made to reach 5.
    for (std::size_t i = 0; i < queued.size(); ++i) EXPECT_EQ(second->Pool()[i].Get(), queued[i].Get()) << i;
    for (const auto& copy : second->Pool()) {
        EXPECT_EQ(copy->transform()->parent(), second->transform());
        EXPECT_FALSE(copy->activeSelf());
    }
    GameObject* again = second->PoolTake();
    EXPECT_EQ(again, queued[0].Get());
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(PoolTest, TakenCopiesOfAGoingPoolStayInViewUntilTheFrameEndsThenFillTheNextPool) {
    ObjectPool* first = MakePool(3);
    GameObject* inUse = first->PoolTake();
    GameObject* destroyedByItsTaker = first->PoolTake();
    first->transform()->SetPosition(engine::Vector3(0, 0, 10));
    inUse->transform()->SetLocalPosition(engine::Vector3(1, 2, 3));
    engine::Handle<GameObject> inUseHandle(inUse), destroyedHandle(destroyedByItsTaker);
    // Queued copies become spares at once, taken ones only when the frame ends. That is why the
    // queued copy comes first in the next pool.
    first->HandOnCopies();
    first->HandOnTakenCopies();
    EXPECT_EQ(first->BusyCount(), 0);
    // Destruction waits for the end of the frame, so this copy still exists when the pool lets go
    // of it. Being marked, it must not become a spare.
    engine::Destroy(destroyedByItsTaker);
    engine::Destroy(first->gameObject());
    // Drawn where it was for the rest of the frame, out of the tree that goes.
    EXPECT_TRUE(inUse->activeInHierarchy());
    EXPECT_FALSE(inUse->markedForDestruction());
    // The pool stands at (0, 0, 10) and the copy at (1, 2, 3) within it, so leaving the pool's
    // tree must keep the world position (1, 2, 13).
    EXPECT_EQ(inUse->transform()->position(), engine::Vector3(1, 2, 13));
    EXPECT_NE(inUse->scene(), nullptr);
    world.RunFrames(1, 0.02f);
    ASSERT_TRUE(inUseHandle);
    EXPECT_FALSE(destroyedHandle);
    EXPECT_FALSE(inUse->activeSelf());
    EXPECT_EQ(inUse->scene(), nullptr);
    // A count of 2 is exactly the number of spares: the queued copy and the one in use.
    ObjectPool* second = MakePool(2);
    ASSERT_EQ(second->AvailableCount(), 2);
    EXPECT_EQ(second->Pool()[1].Get(), inUse);  // after the queued copy handed on at once
    EXPECT_EQ(second->PoolTake()->transform()->parent(), second->transform());
    EXPECT_EQ(Warnings(), 0u);
}

// A copy that played comes back with the seeds a new copy would draw, from the same draws of the
// engine's Random; one that never left its queue draws nothing. A system below an inactive object
// is not woken when a copy is made, so it draws nothing then.
TEST_F(PoolTest, CopiesThatPlayedDrawTheParticleSeedsOfNewCopies) {
    for (const auto& [name, active] : {std::pair{"Sparks", true}, {"Hidden", false}, {"Smoke", true}}) {
        GameObject* fx = GameObject::Create(name, coin->transform());
        // Play on awake is off, so the particles looked at are those made by Emit.
        fx->AddComponent<engine::ParticleSystem>()->m_PlayOnAwake = false;
        fx->SetActive(active);
    }
    // The first particle of each of the copy's systems (all of them, or those in view).
    auto emit = [](GameObject* copy, bool all) {
        std::vector<std::uint32_t> seeds;
        for (engine::ParticleSystem* system : copy->GetComponentsInChildren<engine::ParticleSystem>(all)) {
            system->Emit(1);
            seeds.push_back(system->particles().back().randomSeed);
        }
        return seeds;
    };
    struct Fill {
        float next = 0;  // the engine's next draw after the fill
        std::vector<std::uint32_t> seeds;
    };
    auto fill = [&](int count) {
        // Every fill starts from the same engine state, so two fills can be compared draw by draw.
        engine::Random::InitState(7);
        ObjectPool* pool = MakePool(count);
        // The next value is drawn before any copy is taken, so it depends only on how many draws
        // the fill itself made.
        Fill f{engine::Random::value(), {}};
        for (int i = 0; i < count; ++i)
            for (std::uint32_t seed : emit(pool->PoolTake(), true)) f.seeds.push_back(seed);
        return f;
    };
    // No spares exist yet, so this is the reference made entirely of new copies.
    const Fill fresh = fill(2);

    ObjectPool* going = MakePool(3);
    // Two of the three copies play, and only their systems in view emit; the one under Hidden does
    // not. The third copy stays queued for the last check.
    for (int i = 0; i < 2; ++i) emit(going->PoolTake(), false);
    going->HandOnTakenCopies();
    world.RunFrames(1, 0.02f);
    // This fill gets the two played copies back instead of new ones.
    const Fill played = fill(2);
    EXPECT_EQ(played.next, fresh.next);
    EXPECT_EQ(played.seeds, fresh.seeds);

    going->HandOnCopies();  // its last copy, never taken
    engine::Random::InitState(7);
    const float undrawn = engine::Random::value();
    // The first value after InitState(7) is still the next one, so taking over the unused copy
    // drew nothing.
    EXPECT_EQ(fill(1).next, undrawn);
    EXPECT_EQ(Warnings(), 0u);
}

}  // namespace
