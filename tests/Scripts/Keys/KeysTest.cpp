// The key counter over the saved record, and the key on the track picked up by the runner.
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "Corvane/Widgets/Physics/PhysicsDetection3D.h"
#include "Scripts/Game/Frame/Data.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/GameTemplate/GameType.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Keys/Keys.h"
#include "Scripts/Run/Track/KeyBehaviour.h"
#include "engine/physics/SphereCollider.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/Scripts/Run/RunSceneFixture.h"

namespace {

using namespace runtest;
using Hollowmere::GameTemplate::SaveSystem::BaseData;

// Keys works on the record installed through BaseData, so the tests read keyCount straight from
// their own Data and collect the raised counts in order.
class KeyCounter : public ::testing::Test {
protected:
    KeyCounter() {
        BaseData::SetInstance(record);
        changes = Keys::onChanged.Subscribe([this](int count) { raised.push_back(count); });
    }
    // The installed record is static state and would otherwise stay set for the next test.
    ~KeyCounter() override { BaseData::SetInstance(nullptr); }

    std::shared_ptr<Data> record = std::make_shared<Data>();
    std::vector<int> raised;
    engine::Subscription changes;
};

TEST_F(KeyCounter, EveryChangeIsClampedToThreeStoredAndRaised) {
    struct Step {
        // Plain function pointers, so set, add and remove can share one table.
        void (*op)(int);
        int argument;
        int count;
    };
    // The steps build on each other: 5 is cut to 3, less 1 is 2, plus 1 is 3, and one more stays
    // 3. Then -4 becomes 0, removing one stays 0, and adding 2 gives 2.
    const Step steps[] = {
        {Keys::SetKeys, 5, 3},  {Keys::RemoveKey, 1, 2}, {Keys::AddKey, 1, 3}, {Keys::AddKey, 1, 3},
        {Keys::SetKeys, -4, 0}, {Keys::RemoveKey, 1, 0}, {Keys::AddKey, 2, 2},
    };
    std::vector<int> expected;
    for (const Step& s : steps) {
        s.op(s.argument);
        expected.push_back(s.count);
        EXPECT_EQ(record->keyCount, s.count);
        EXPECT_EQ(Keys::HasMaximumKeys(), s.count == 3);
    }
    EXPECT_EQ(raised, expected);  // raised even when the clamp leaves the count as it was
}

TEST_F(KeyCounter, WithoutARecordNothingIsStoredOrRaised) {
    BaseData::SetInstance(nullptr);
    Keys::AddKey(1);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Keys::Count(), 0);
    EXPECT_FALSE(Keys::HasMaximumKeys());
}

// The runner (with a game manager's record) meets a key at z 5.
class KeyPickup : public runtest::RunScene {
protected:
    KeyPickup() : type(engine::ScriptableObject::CreateInstance<Hollowmere::GameTemplate::GameType>()) {
        GameObject* root = GameObject::Create("Game");
        // Kept inactive until gameType is set, so the managers wake with their fields in place.
        root->SetActive(false);
        GameObject::Create("StateManager", root->transform())->AddComponent<Hollowmere::GameTemplate::StateManager>();
        game = GameObject::Create("GameManager", root->transform())->AddComponent<::GameManager>();
        game->gameType = type.get();
        root->SetActive(true);
        BuildRunner();
        // Drops events sent during the setup, so the test counts only those of the pickup.
        engine::FakeGameAnalytics::Current().ClearEvents();
        GameObject* go = GameObject::Create("Key");
        // Inactive while the relay and the other fields are assigned; the key wakes fully wired.
        go->SetActive(false);
        go->transform()->SetPosition(Vector3(1, 0, 5));
        auto* relay = go->AddComponent<Corvane::PhysicsDetection3D>();
        key = go->AddComponent<KeyBehaviour>();
        key->m_ObstacleDetection = relay;
        key->m_DetectStrimmer = false;
        key->m_TimeToDestroy = 0.1f;
        go->SetActive(true);
        // Tests pass this collider to OnCharacterContact directly, so no physics step has to bring
        // the runner to the key.
        runner = character->gameObject()->AddComponent<engine::SphereCollider>();
    }

    gametest::PrefsForTest prefs;
    std::unique_ptr<Hollowmere::GameTemplate::GameType> type;
    ::GameManager* game = nullptr;
    // Dangles once a pickup has destroyed the key; hold a Handle to check for that.
    KeyBehaviour* key = nullptr;
    engine::Collider* runner = nullptr;
};

TEST_F(KeyPickup, TheRunnerPicksUpTheKeyOnceWithItsEventAndFeedback) {
    // A precondition: with a listener present the pickup would leave the counting to it and the
    // checks below would fail.
    ASSERT_TRUE(KeyBehaviour::OnKeyRecolted.Empty());
    game->data->level = 7;
    game->data->keyCount = 1;
    key->OnCharacterContact(*runner);
    // The second contact comes before the key is destroyed, so the key itself has to remember that
    // it was taken. The count goes from 1 to 2, not 3.
    key->OnCharacterContact(*runner);  // once only
    // Nothing listens for the flying key yet: the pickup counts it itself.
    EXPECT_EQ(game->data->keyCount, 2);
    EXPECT_TRUE(game->data->keyRecovered);
    ASSERT_EQ(engine::FakeGameAnalytics::Current().DesignEvents().size(), 1u);
    EXPECT_EQ(engine::FakeGameAnalytics::Current().DesignEvents()[0].eventId, "key_pickup:0007");
    EXPECT_EQ(Corvane::AudioManager::RecordedCalls().plays.size(), 1u);
    // A handle reads as null once its object is destroyed, whereas the raw pointer could not be
    // tested after that.
    const engine::Handle<KeyBehaviour> alive(key);
    Run(0.2f);
    EXPECT_FALSE(alive.Get());  // destroyed after m_TimeToDestroy
}

TEST_F(KeyPickup, AListeningCounterGetsThePositionAndCountsTheKeyItself) {
    std::vector<Vector3> flown;
    // This listener only notes the position, so the count staying at 0 shows that the pickup added
    // nothing itself. The subscription ends with the test, leaving the static event empty again.
    engine::Subscription counter = KeyBehaviour::OnKeyRecolted.Subscribe([&](Vector3 at) { flown.push_back(at); });
    key->OnCharacterContact(*runner);
    EXPECT_EQ(flown, (std::vector<Vector3>{Vector3(1, 0, 5)}));
    EXPECT_EQ(game->data->keyCount, 0);
    EXPECT_FALSE(game->data->keyRecovered);
}

// Four digits is the least width, not a limit: 0 is padded to 0000, while 12345 keeps all five.
TEST(KeyPickupName, TheLevelKeepsFourDigits) {
    EXPECT_EQ(Run::KeyBehaviour::KeyPickupEventName(0), "key_pickup:0000");
    EXPECT_EQ(Run::KeyBehaviour::KeyPickupEventName(12345), "key_pickup:12345");
}

}  // namespace
