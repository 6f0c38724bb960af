// The key counter: its "n/3", the key that flies to it from the track and counts on arrival.
#include <gtest/gtest.h>

#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "Scripts/Game/Interface/KeyManager.h"
#include "Scripts/Keys/Keys.h"
#include "Scripts/Run/Track/KeyBehaviour.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/Text.h"
#include "tests/Scripts/Game/GameSceneFixture.h"

namespace {

using namespace gametest;
using engine::GameObject;
using engine::Vector3;

class KeyCounterTest : public GameSceneTest {
protected:
    void SetUp() override {
        BuildScene();
        Step();  // the record is loaded
        // Set before the counter starts, so that its first text already has to come from the
        // record.
        game->data->keyCount = 1;
        sprite = GameObject::Create("KeySprite");
        sprite->SetActive(false);
        GameObject* go = GameObject::Create("Keys");
        // The object stays inactive while it is wired, so the components find all their references
        // in place once it is switched on.
        go->SetActive(false);
        go->transform()->SetPosition(Vector3(100, 1100, 0));
        counter = go->AddComponent<KeyManager>();
        counter->m_KeysCount = GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
        GameObject* burstObject = GameObject::Create("Burst", go->transform());
        burst = burstObject->AddComponent<Corvane::SpriteBurstSpawner>();
        burst->m_PooledObject = sprite;
        burst->m_InitialCount = 1;
        burst->m_DestinationTransform = go->transform();
        // Equal limits remove the randomness: a flight lasts one second, so the tests' checks at
        // 0.4 and 0.5 seconds fall in mid-flight.
        burst->m_TravelDurationMin = burst->m_TravelDurationMax = 1.0f;
        counter->m_SpriteBurstSpawner = burst;
        go->SetActive(true);
        Step();  // the counter's Start
    }
    std::string Shown() const { return counter->m_KeysCount->text(); }

    GameObject* sprite = nullptr;
    KeyManager* counter = nullptr;
    Corvane::SpriteBurstSpawner* burst = nullptr;
};

TEST_F(KeyCounterTest, APickedUpKeyFliesToTheCounterAndCountsOnArrivalOnly) {
    EXPECT_EQ(Shown(), "1/3");
    Run::KeyBehaviour::OnKeyRecolted.Invoke(Vector3(360, 300, 0));
    EXPECT_EQ(burst->RemainingSprites(), 1);
    Step(static_cast<int>(0.5f / kFrame));
    EXPECT_EQ(game->data->keyCount, 1);  // still flying
    EXPECT_FALSE(game->data->keyRecovered);
    // Stops on the very frame the key counts, which the check of the punch below depends on. The
    // limit of 100 frames turns a key that never lands into a failed expectation instead of an
    // endless loop.
    for (int i = 0; i < 100 && game->data->keyCount == 1; ++i) Step();
    EXPECT_EQ(burst->RemainingSprites(), 0);
    EXPECT_EQ(game->data->keyCount, 2);
    EXPECT_TRUE(game->data->keyRecovered);
    EXPECT_EQ(Shown(), "2/3");
    Step(2);
    EXPECT_NE(counter->transform()->localScale(), Vector3::one);  // the punch
    Step(static_cast<int>(0.2f / kFrame));
    EXPECT_EQ(counter->transform()->localScale(), Vector3::one);
}

TEST_F(KeyCounterTest, AKeyStillFlyingWhenTheCounterIsHiddenLandsThere) {
    Run::KeyBehaviour::OnKeyRecolted.Invoke(Vector3(360, 300, 0));
    Step(static_cast<int>(0.4f / kFrame));
    ASSERT_EQ(game->data->keyCount, 1);
    // No frame runs between hiding the counter and the checks, so the key must be counted within
    // this call.
    counter->gameObject()->SetActive(false);  // the lose screen hides the counters
    EXPECT_EQ(game->data->keyCount, 2);
    EXPECT_TRUE(game->data->keyRecovered);
    counter->gameObject()->SetActive(true);
    // Twice the length of a flight: if the flight resumed when the counter came back, the count
    // would reach 3 by now.
    Step(static_cast<int>(2.0f / kFrame));
    EXPECT_EQ(game->data->keyCount, 2);  // once
    EXPECT_EQ(Shown(), "2/3");
    for (engine::Transform* child : burst->transform()->children()) EXPECT_FALSE(child->gameObject()->activeSelf());
}

TEST_F(KeyCounterTest, TheTextFollowsEveryChangeOfTheCountAndTheListenersGoWithTheCounter) {
    // The text stops at the maximum, so a count of 7 shows as 3/3. No frame runs before the check,
    // so the text must change within SetKeys itself.
    for (auto [set, shown] : {std::pair{3, "3/3"}, std::pair{0, "0/3"}, std::pair{7, "3/3"}}) {
        Keys::SetKeys(set);
        EXPECT_EQ(Shown(), shown);
    }
    // Confirms that a listener was there at all, without which the check for an empty event after
    // the destruction would prove nothing.
    EXPECT_FALSE(Run::KeyBehaviour::OnKeyRecolted.Empty());
    engine::Destroy(counter->gameObject());
    Step();
    // The track's key counts itself again.
    EXPECT_TRUE(Run::KeyBehaviour::OnKeyRecolted.Empty());
    Keys::SetKeys(1);  // nothing left to update
}

}  // namespace
