/*
 * Checks a spawner that shows short-lived text labels taken from a pool. Without stacking, a text
 * that arrives while another is showing waits in a queue and starts when that one ends; with
 * stacking, texts show together and the pool grows when it runs out. The fixture prepares an
 * inactive label template, MakeSpawner activates a spawner that uses it, and the tests step fixed
 * frames and read the spawner's active children. A label that goes inactive returns to the pool,
 * which also lets the queue move on.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Corvane/Widgets/FloatingText/FloatingText.h"
#include "Corvane/Widgets/FloatingText/FloatingTextSpawner.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Corvane::FloatingText;
using Corvane::FloatingTextSpawner;
using engine::GameObject;
using engine::Vector3;

// 50 frames make 1 s, the default life of a text. The frame counts in the tests below rely on it.
constexpr float kFrame = 0.02f;

struct FloatingTextTest : ::testing::Test {
    engine::Log::Capture log;
    engine::World world;
    GameObject* screen = GameObject::CreateWith<engine::RectTransform>("Screen");
    // Filled in by the constructor body, once the world and the random seed are set up.
    GameObject* labelTemplate = nullptr;

    FloatingTextTest() {
        // A fixed seed, so the random offsets are the same on each run.
        engine::Random::InitState(11);
        labelTemplate = GameObject::CreateWith<engine::RectTransform>("Label");
        // The template stays inactive and never shows itself; only labels made from it are
        // switched on.
        labelTemplate->SetActive(false);
        // Green tells a label with the template's own colour from one that was given red.
        labelTemplate->AddComponent<engine::Text>()->SetColor(engine::Color::green);
        labelTemplate->AddComponent<FloatingText>();
    }
    FloatingTextSpawner* MakeSpawner(bool stack = false, Vector3 at = Vector3(300, 500, 0)) {
        GameObject* go = GameObject::CreateWith<engine::RectTransform>("Spawner", screen->transform());
        go->transform()->SetPosition(at);
        go->SetActive(false);  // fields first, as content would set them
        auto* spawner = go->AddComponent<FloatingTextSpawner>();
        spawner->m_TextTemplate = labelTemplate;
        spawner->m_AllowStack = stack;
        // Activation fills the pool from the template, so five labels are ready before the first
        // Spawn.
        go->SetActive(true);
        return spawner;
    }
    // The labels showing now, with their texts.
    static std::vector<std::string> Showing(const FloatingTextSpawner* spawner) {
        // In child order, which need not be the order of spawning, so the stacking test compares
        // only sizes.
        std::vector<std::string> out;
        for (engine::Transform* child : spawner->transform()->children())
            if (child->gameObject()->activeSelf()) out.push_back(child->GetComponent<engine::Text>()->text());
        return out;
    }
    static FloatingText* ShowingLabel(const FloatingTextSpawner* spawner) {
        // The first active child, or null when nothing shows. With several stacked labels it
        // doesn't say which one you get.
        for (engine::Transform* child : spawner->transform()->children())
            if (child->gameObject()->activeSelf()) return child->GetComponent<FloatingText>();
        return nullptr;
    }
    void Frames(int n) { world.RunFrames(n, kFrame); }
};

TEST_F(FloatingTextTest, WithoutStackingTextsShowOneAfterAnotherEachForTheFullDuration) {
    FloatingTextSpawner* spawner = MakeSpawner();
    EXPECT_EQ(spawner->pool()->AvailableCount(), 5);
    spawner->Spawn("A");
    spawner->Spawn("B");
    spawner->Spawn("C");
    // Spawn shows the first text within the call, without waiting for a frame.
    EXPECT_EQ(Showing(spawner), std::vector<std::string>{"A"});
    EXPECT_EQ(spawner->WaitingCount(), 2);

    std::vector<std::string> seen;
    std::vector<int> frames;
    // Runs until three texts have been seen and the last has gone. Three texts of about 51 frames
    // need some 153, so the cap of 200 is reached only if the queue gets stuck.
    for (int i = 0; i < 200 && (seen.size() < 3 || !Showing(spawner).empty()); ++i) {
        const auto now = Showing(spawner);
        ASSERT_LE(now.size(), 1u);
        // Records a text only when it differs from the last one seen, which is why the three texts
        // must be distinct.
        if (!now.empty() && (seen.empty() || seen.back() != now[0])) {
            seen.push_back(now[0]);
            frames.push_back(i);
        }
        Frames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(frames.size(), 3u);
    // 1 s at 50 frames a second: clock 0 .. 1 shown (float steps may add or drop the last one).
    EXPECT_NEAR(frames[1] - frames[0], 51, 1);
    EXPECT_EQ(frames[2] - frames[1], frames[1] - frames[0]);
    EXPECT_EQ(spawner->pool()->BusyCount(), 0);
}

TEST_F(FloatingTextTest, StackedTextsShowTogetherAndASixthGrowsThePoolByOne) {
    FloatingTextSpawner* spawner = MakeSpawner(true);
    for (const char* t : {"1", "2", "3"}) spawner->Spawn(t);
    EXPECT_EQ(Showing(spawner).size(), 3u);
    // The first five texts use up the pool, so the sixth needs a new label.
    for (const char* t : {"4", "5", "6"}) spawner->Spawn(t);
    EXPECT_EQ(Showing(spawner).size(), 6u);
    EXPECT_EQ(spawner->pool()->BusyCount(), 6);
    EXPECT_EQ(spawner->pool()->AvailableCount(), 0);
    EXPECT_EQ(spawner->transform()->childCount(), 6);
    // 1.2 s, enough for all six to end. The added label stays, leaving six available and not five.
    Frames(60);
    EXPECT_EQ(spawner->pool()->AvailableCount(), 6);
}

TEST_F(FloatingTextTest, AColourIsForOneTextOnly) {
    FloatingTextSpawner* spawner = MakeSpawner();
    // The colour goes with this text only. The next one names none and must get the template's
    // green, even if it reuses the same label.
    spawner->Spawn("red", engine::Color::red);
    spawner->Spawn("plain");
    Frames(1);
    const engine::Color first = ShowingLabel(spawner)->text()->color();
    EXPECT_EQ(first.r, 1.0f);
    EXPECT_EQ(first.g, 0.0f);
    // 56 frames in all, past the roughly 51 of the first text, so the second is showing.
    Frames(55);
    ASSERT_EQ(Showing(spawner), std::vector<std::string>{"plain"});
    const engine::Color second = ShowingLabel(spawner)->text()->color();
    EXPECT_EQ(second.r, 0.0f);
    EXPECT_EQ(second.g, 1.0f);
}

TEST_F(FloatingTextTest, WithTheDefaultCurvesATextRisesAHundredUnitsWhileFading) {
    FloatingTextSpawner* spawner = MakeSpawner(false, Vector3(300, 500, 7));
    spawner->Spawn("up");
    FloatingText* label = ShowingLabel(spawner);
    ASSERT_NE(label, nullptr);
    // z is taken from the label itself, so this compares only x and y.
    EXPECT_EQ(label->transform()->position(), Vector3(300, 500, label->transform()->position().z));
    EXPECT_EQ(label->text()->color().a, 1.0f);
    // 0.5 s of 1 s: 500 + 0.5 * 100 = 550, with alpha at 0.5.
    Frames(25);  // half-way
    EXPECT_NEAR(label->transform()->position().y, 550.0f, 1e-3f);
    EXPECT_NEAR(label->text()->color().a, 0.5f, 1e-5f);
    EXPECT_EQ(label->transform()->position().x, 300.0f);
    // At the full second the label has reached its end values but is still active; the two frames
    // below let it go.
    Frames(25);
    EXPECT_NEAR(label->transform()->position().y, 600.0f, 1e-3f);
    EXPECT_NEAR(label->text()->color().a, 0.0f, 1e-5f);
    EXPECT_EQ(label->transform()->localScale(), Vector3::one);
    Frames(2);
    EXPECT_FALSE(label->gameObject()->activeSelf());
}

TEST_F(FloatingTextTest, ACanvasScaleOfTwoOnTheLabelDoublesTravelAndSpread) {
    // The label's own canvas nests in the screen's and reads its scale.
    screen->AddComponent<engine::Canvas>()->SetScaleFactor(2.0f);
    // Added to the template before MakeSpawner, because the pool's labels are made from it on
    // activation.
    labelTemplate->AddComponent<engine::Canvas>();
    FloatingTextSpawner* spawner = MakeSpawner();
    spawner->m_XTranslation = 40.0f;
    spawner->m_PositionRandomness = engine::Vector2(100.0f, 60.0f);
    spawner->m_TranslationRandomness = engine::Vector2(10.0f, 20.0f);
    // The draws in order: the travel's two, then the start spread's two.
    engine::RandomGenerator replay;
    // Copies the state of the shared generator, so the replay yields the numbers Spawn will draw
    // without using them up. It must be taken right before Spawn.
    replay.SetState(engine::Random::state());
    // Declarators are initialised from left to right, so the draws keep their order; as arguments
    // of one call they might not.
    const float r1 = replay.value(), r2 = replay.value();
    const float u1 = replay.Range(-0.5f, 0.5f), u2 = replay.Range(-0.5f, 0.5f);
    spawner->Spawn("x");
    FloatingText* label = ShowingLabel(spawner);
    ASSERT_NE(label, nullptr);
    // The spread is centred: u1 lies between -0.5 and 0.5, so a randomness of 100 moves the start
    // by up to 50 units either way, or 100 at scale 2.
    const float startX = 300.0f + 100.0f * u1 * 2.0f, startY = 500.0f + 60.0f * u2 * 2.0f;
    EXPECT_NEAR(label->transform()->position().x, startX, 1e-3f);
    EXPECT_NEAR(label->transform()->position().y, startY, 1e-3f);
    Frames(25);  // half-way
    // Half of the travel. Across, 40 plus or minus 5 units times scale 2 times 0.5 gives 35 to 45;
    // upwards, 100 plus or minus 10 gives 90 to 110.
    EXPECT_NEAR(label->transform()->position().x, startX + 0.5f * (40.0f + (r1 - 0.5f) * 10.0f) * 2.0f, 1e-3f);
    EXPECT_NEAR(label->transform()->position().y, startY + 0.5f * (100.0f + (r2 - 0.5f) * 20.0f) * 2.0f, 1e-3f);
}

TEST_F(FloatingTextTest, ASpawnerDeactivatedMidTextGetsItsLabelBackAndShowsTheNextTextAtOnce) {
    FloatingTextSpawner* spawner = MakeSpawner();
    spawner->Spawn("A");
    spawner->Spawn("B");
    Frames(10);
    // Returns the label in use and also drops "B", so nothing is left to resume on activation.
    spawner->gameObject()->SetActive(false);
    EXPECT_EQ(spawner->pool()->BusyCount(), 0);
    EXPECT_EQ(spawner->WaitingCount(), 0);
    spawner->gameObject()->SetActive(true);
    EXPECT_TRUE(Showing(spawner).empty());
    spawner->Spawn("C");
    // If the old text still counted as showing, "C" would wait in the queue instead.
    EXPECT_EQ(Showing(spawner), std::vector<std::string>{"C"});

    // A label deactivated by itself: back in the pool, and the queue goes on.
    spawner->Spawn("D");
    // Hiding "C" starts "D" inside this call, with no frame run, so one label is busy again.
    ShowingLabel(spawner)->gameObject()->SetActive(false);
    EXPECT_EQ(Showing(spawner), std::vector<std::string>{"D"});
    EXPECT_EQ(spawner->pool()->BusyCount(), 1);
}

TEST_F(FloatingTextTest, ClearDropsTheQueueAndHidesEveryLabel) {
    FloatingTextSpawner* spawner = MakeSpawner();
    spawner->Spawn("A");
    spawner->Spawn("B");
    Frames(5);
    spawner->Clear();
    EXPECT_TRUE(Showing(spawner).empty());
    EXPECT_EQ(spawner->pool()->BusyCount(), 0);
    EXPECT_EQ(spawner->pool()->AvailableCount(), 5);
    // Longer than a text lasts, so a "B" left in the queue would have appeared by now.
    Frames(60);
    EXPECT_TRUE(Showing(spawner).empty());
    // Clearing leaves the spawner usable, and the new text doesn't wait for the old one.
    spawner->Spawn("C");
    EXPECT_EQ(Showing(spawner), std::vector<std::string>{"C"});
}

TEST_F(FloatingTextTest, AZeroDurationShowsTheEndAtOnce) {
    FloatingTextSpawner* spawner = MakeSpawner();
    // Set after activation and still used, so the duration is read when a text is spawned.
    spawner->m_Duration = 0.0f;
    spawner->Spawn("A");
    // "A" has already ended inside its own Spawn, so "B" finds nothing showing and doesn't queue.
    // No frame is run in this test.
    spawner->Spawn("B");
    EXPECT_TRUE(Showing(spawner).empty());
    EXPECT_EQ(spawner->pool()->BusyCount(), 0);
    EXPECT_EQ(spawner->WaitingCount(), 0);
}

}  // namespace
