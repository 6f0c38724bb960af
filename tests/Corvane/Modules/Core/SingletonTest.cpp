/*
 * Exercises component lookup through static accessors, and a plain lazily built singleton. An
 * access searches the current world and remembers its outcome, hit or miss, and the tests check
 * when that memory must be dropped: objects created, activated, attached or destroyed, and another
 * world becoming current. The fixture supplies the world and a log capture, so a test can also
 * prove that a lookup stayed silent or warned about duplicates. The remembered outcome is static
 * and outlives a single test, so fresh worlds keep the cases apart.
 */
#include <functional>
#include <gtest/gtest.h>

#include "Corvane/Modules/Core/ProtectedSingletonComponent.h"
#include "Corvane/Modules/Core/Singleton.h"
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Game {
// The namespace appears in the warning as Game.Manager, with a dot, so renaming either part breaks
// the comparison with kDuplicateWarning.
class Manager : public Corvane::SingletonComponent<Manager> {};
}  // namespace Game

class Hidden : public Corvane::ProtectedSingletonComponent<Hidden> {
public:
    // Forwards to the base accessor from inside the class, which gives the tests a public way to
    // reach it.
    static Hidden* Peek() { return _Instance(); }
};

class Counter : public Corvane::Singleton<Counter> {
public:
    // Counts constructor runs for the whole process and is not reset, so the expected value stays
    // 1 however often Instance() is called.
    static inline int constructed = 0;
    Counter() { ++constructed; }
};

namespace {

using engine::GameObject;
using engine::LogLevel;

const char* kDuplicateWarning =
    "[Singleton] Something went really wrong with Game.Manager - there should never be more than 1 "
    "singleton! Reopening the scene might fix it.";

struct SingletonTest : ::testing::Test {
    // Make takes no world argument and relies on this one being current. Members are built in
    // order, so the world exists before the capture starts and outlives it.
    engine::World world;
    engine::Log::Capture log;
    static Game::Manager* Make(const char* name) { return GameObject::Create(name)->AddComponent<Game::Manager>(); }
};

}  // namespace

TEST_F(SingletonTest, NoInstanceGivesNullEveryTimeAndLogsNothing) {
    EXPECT_EQ(Game::Manager::Instance(), nullptr);
    EXPECT_EQ(Game::Manager::Instance(), nullptr);
    auto* late = Make("late");  // a later access searches again and finds it
    EXPECT_EQ(Game::Manager::Instance(), late);
    EXPECT_EQ(log.Count(), 0u);
}

// A miss is remembered, so each way an instance can come into view must make the next access
// search again; each case runs in a world of its own.
TEST_F(SingletonTest, AMissIsSearchedAgainOnceAnInstanceCanHaveAppeared) {
    struct Case {
        const char* name;
        std::function<void()> arrange;           // before the miss
        std::function<Game::Manager*()> reveal;  // brings an instance into view
    };
    // The lambdas hold these by reference, which is how arrange hands its object to reveal. The
    // objects belong to the inner world of one pass, so a case must assign them before it reads
    // them.
    GameObject* parked = nullptr;
    GameObject* anchor = nullptr;
    const Case cases[] = {
        {"component added to an existing object", [&] { parked = GameObject::Create("host"); },
         [&] { return parked->AddComponent<Game::Manager>(); }},
        {"new object", [] {}, [] { return Make("new"); }},
        {"object activated",
         [&] {
             parked = Make("off")->gameObject();
             parked->SetActive(false);
         },
         [&] {
             parked->SetActive(true);
             return parked->GetComponent<Game::Manager>();
         }},
        {"parent activated",
         [&] {
             parked = GameObject::Create("parent");
             // The child keeps its own active flag; it drops out of view because its parent is
             // inactive.
             Make("child")->transform()->SetParent(parked->transform());
             parked->SetActive(false);
         },
         [&] {
             parked->SetActive(true);
             return parked->transform()->GetChild(0)->GetComponent<Game::Manager>();
         }},
        {"detached object placed in the scene",
         [&] {
             anchor = GameObject::Create("anchor");
             parked = GameObject::CreateDetached("loose");
             // The component exists already, but its object is outside the scene until reveal
             // hangs it under the anchor.
             parked->AddComponent<Game::Manager>();
         },
         [&] {
             parked->transform()->SetParent(anchor->transform());
             return parked->GetComponent<Game::Manager>();
         }},
        {"copy of an inactive original",
         [&] {
             parked = Make("template")->gameObject();
             parked->SetActive(false);
         },
         [&] {
             // The original stays inactive, so the activated copy is the one instance in view and
             // no duplicate warning is logged.
             GameObject* copy = engine::Instantiate(parked);
             copy->SetActive(true);
             return copy->GetComponent<Game::Manager>();
         }},
    };
    for (const Case& c : cases) {
        engine::World inner;
        c.arrange();
        EXPECT_EQ(Game::Manager::Instance(), nullptr) << c.name;
        EXPECT_EQ(Game::Manager::Instance(), nullptr) << c.name;  // the remembered miss
        Game::Manager* shown = c.reveal();
        // Asserted, because a null here would equal a remembered miss and let the next check pass
        // for the wrong reason.
        ASSERT_NE(shown, nullptr) << c.name;
        EXPECT_EQ(Game::Manager::Instance(), shown) << c.name;
    }
    EXPECT_EQ(log.Count(), 0u);
}

// Another world becoming current must not inherit the previous world's miss.
TEST_F(SingletonTest, AMissDoesNotCarryOverToAnotherWorld) {
    // Not looked up before the inner world opens, so the last check needs a real search and cannot
    // be served from an earlier hit.
    Game::Manager* outer = Make("outer");
    {
        engine::World inner;
        EXPECT_EQ(Game::Manager::Instance(), nullptr);  // nothing in the inner world
    }
    EXPECT_EQ(Game::Manager::Instance(), outer);
}

TEST_F(SingletonTest, DuplicatesGiveTheFirstFoundAndWarnOnceUntilTheCacheDies) {
    auto* first = Make("first");
    auto* second = Make("second");
    EXPECT_EQ(Game::Manager::Instance(), first);
    EXPECT_EQ(Game::Manager::Instance(), first);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.Entries()[0].text, kDuplicateWarning);

    // Added while first is still cached. Destroying first then leaves second and third, hence
    // warning number two; destroying second leaves third alone, so the count stays at 2.
    auto* third = Make("third");
    engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Game::Manager::Instance(), second);  // searched again; still two: warns again
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    engine::DestroyImmediate(second->gameObject());
    EXPECT_EQ(Game::Manager::Instance(), third);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(SingletonTest, IsCreatedSearchesOnlyWhenAskedAndSetterStoresAsIs) {
    EXPECT_FALSE(Game::Manager::IsCreated(true));
    auto* m = Make("m");
    EXPECT_FALSE(Game::Manager::IsCreated(false));  // no search
    EXPECT_TRUE(Game::Manager::IsCreated(true));
    // Storing null empties the cache although m still lives. It does not count as a miss, so the
    // next Instance() searches and finds m again.
    Game::Manager::SetInstance(nullptr);
    EXPECT_FALSE(Game::Manager::IsCreated(false));
    EXPECT_EQ(Game::Manager::Instance(), m);
    engine::DestroyImmediate(m->gameObject());
    EXPECT_FALSE(Game::Manager::IsCreated(true));
}

TEST_F(SingletonTest, InactiveObjectsAreNotFoundAndProtectedBaseBehavesAlike) {
    auto* go = GameObject::Create("off");
    auto* hidden = go->AddComponent<Hidden>();
    go->SetActive(false);
    EXPECT_EQ(Hidden::Peek(), nullptr);
    go->SetActive(true);
    EXPECT_EQ(Hidden::Peek(), hidden);
    // True without a search, because the Peek() above has just cached the component.
    EXPECT_TRUE(Hidden::IsCreated(false));
}

TEST(Singleton, MadeOnceOnFirstUse) {
    Counter& a = Counter::Instance();
    Counter& b = Counter::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Counter::constructed, 1);
}
