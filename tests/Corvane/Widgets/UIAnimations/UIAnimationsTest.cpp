/*
 * Plays small interface animations in frames of 0.01 s and samples scale, colour or position along
 * the way. Most components are set up on an inactive object, since enabling it is what starts
 * them; others are started by a call. The checks cover the values during play and what is left
 * after a stop, a disable or a new start. Later fixtures build on the first one for a button with
 * several timed parts and for a hand that follows a finger.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Widgets/UIAnimations/ButtonAnimation.h"
#include "Corvane/Widgets/UIAnimations/FollowingHandUI.h"
#include "Corvane/Widgets/UIAnimations/SwoopAppear.h"
#include "Corvane/Widgets/UIAnimations/SwoopColor.h"
#include "Corvane/Widgets/UIAnimations/SwoopDisappear.h"
#include "Corvane/Widgets/UIAnimations/SwoopPunchScale.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 0.01f;

struct UIAnimationsTest : ::testing::Test {
    engine::Log::Capture log;
    engine::World world;
    // The added 0.5 rounds to the nearest frame. Without it a quotient such as 8.9999 for 0.09 s
    // would be cut to 8 frames.
    void Seconds(float s) { world.RunFrames(static_cast<int>(s / kFrame + 0.5f), kFrame); }
    static float ScaleX(const GameObject* go) { return go->transform()->localScale().x; }
};

TEST_F(UIAnimationsTest, SwoopAppearPopsInWithAnOvershootEachTimeItIsEnabled) {
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    auto* appear = panel->AddComponent<Corvane::SwoopAppear>();
    appear->m_StartScale = Vector3::zero;
    appear->m_Delay = 0.1f;
    // The second round starts from the full scale left by the first, so it shows that enabling
    // sets the start scale anew.
    for (int round = 0; round < 2; ++round) {
        panel->SetActive(true);
        EXPECT_EQ(ScaleX(panel), 0.0f);
        Seconds(0.09f);
        EXPECT_EQ(ScaleX(panel), 0.0f);  // the delay
        float highest = 0.0f;
        for (int i = 0; i < 70; ++i) {
            world.RunFrames(1, kFrame);
            // The overshoot falls between other frames, so the peak is tracked over all of them
            // and the final scale is checked apart.
            highest = std::max(highest, ScaleX(panel));
        }
        EXPECT_GT(highest, 1.05f);
        EXPECT_FLOAT_EQ(ScaleX(panel), 1.0f);
        panel->SetActive(false);
    }
}

TEST_F(UIAnimationsTest, SwoopColorFadesTheGraphicAndCanRunBackwards) {
    // Created with a RectTransform, because an Image is a UI graphic.
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("Dimmer");
    go->SetActive(false);
    auto* image = go->AddComponent<engine::Image>();
    auto* fade = go->AddComponent<Corvane::SwoopColor>();
    fade->m_InitialColor = engine::Color(1, 1, 1, 0);
    fade->m_FinalColor = engine::Color(1, 1, 1, 1);
    fade->m_Duration = 0.5f;
    go->SetActive(true);
    // The initial colour is there before any frame has run, so nothing else shows first.
    EXPECT_EQ(image->color().a, 0.0f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    fade->Play(fade->FinalColor(), fade->InitialColor());
    // Halfway through the 0.5 s. The wide range only asks for a fade in progress and leaves its
    // curve open.
    Seconds(0.25f);
    EXPECT_GT(image->color().a, 0.2f);
    EXPECT_LT(image->color().a, 0.8f);
    Seconds(0.3f);
    EXPECT_NEAR(image->color().a, 0.0f, 1e-6f);
}

TEST_F(UIAnimationsTest, SwoopDisappearScalesOutAndStopPutsTheStartScaleBack) {
    GameObject* panel = GameObject::Create("Panel");
    auto* disappear = panel->AddComponent<Corvane::SwoopDisappear>();
    disappear->m_FinalScale = Vector3::zero;
    disappear->Play();
    EXPECT_TRUE(disappear->IsPlaying());
    Seconds(0.2f);
    EXPECT_EQ(ScaleX(panel), 0.0f);
    EXPECT_FALSE(disappear->IsPlaying());
    // The panel is at scale 0 now, yet Stop must give back 1, so the start scale may not be read
    // again from the current one.
    disappear->Play();
    Seconds(0.05f);
    disappear->Stop();
    EXPECT_EQ(ScaleX(panel), 1.0f);
    // Longer than the rest of the animation would have taken, so a tween that survived Stop would
    // show.
    Seconds(0.2f);
    EXPECT_EQ(ScaleX(panel), 1.0f);
}

TEST_F(UIAnimationsTest, APunchLoopRestartsFromTheRestScaleUntilPunchStop) {
    GameObject* icon = GameObject::Create("Icon");
    // A rest scale other than 1 shows that the punch is relative and that the loop returns to this
    // scale.
    icon->transform()->SetLocalScale(Vector3(2, 2, 2));
    icon->SetActive(false);
    auto* punch = icon->AddComponent<Corvane::SwoopPunchScale>();
    punch->m_xPunchValue = punch->m_yPunchValue = punch->m_zPunchValue = 0.2f;
    punch->m_Loop = true;
    punch->m_LaunchAtStart = true;
    punch->m_DelayBetweenAnimation = 0.3f;  // shorter than the punch: each cuts the last short
    icon->SetActive(true);
    EXPECT_EQ(punch->originalScale, Vector3(2, 2, 2));
    EXPECT_GE(punch->Frequence(), punch->Duration());

    float furthest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        world.RunFrames(1, kFrame);
        // A punch swings to both sides of the rest scale, so the distance is taken without its
        // sign.
        furthest = std::max(furthest, std::abs(ScaleX(icon) - 2.0f));
    }
    EXPECT_GT(furthest, 0.05f);
    // If a restart took the scale of a punch in progress as its rest, the offsets could add up
    // past 0.4.
    EXPECT_LE(furthest, 0.4f + 1e-4f);  // never more than the punch of 0.2 x the rest scale

    punch->PunchStop();
    EXPECT_FALSE(punch->Loop());
    // Stopping is only required to end the movement, so the scale of this moment is the reference
    // and not the rest scale.
    const Vector3 stopped = icon->transform()->localScale();
    Seconds(1.0f);
    EXPECT_EQ(icon->transform()->localScale(), stopped);
}

TEST_F(UIAnimationsTest, APunchDisabledHalfWayLeavesTheRestScale) {
    GameObject* icon = GameObject::Create("Icon");
    auto* punch = icon->AddComponent<Corvane::SwoopPunchScale>();
    punch->PunchScale();
    Seconds(0.05f);
    EXPECT_NE(ScaleX(icon), 1.0f);
    icon->SetActive(false);
    // No frame runs after the deactivation, so the rest scale has to be restored within it.
    EXPECT_EQ(icon->transform()->localScale(), Vector3::one);
    icon->SetActive(true);
    // Enabling again must keep the true rest scale; one recorded in the middle of a punch would
    // shift all later ones.
    EXPECT_EQ(punch->originalScale, Vector3::one);
}

// The base fixture is constructed first, so its world exists before these objects are made. The
// four parts are children of the button and take part in its scaling.
struct ButtonAnimationTest : UIAnimationsTest {
    GameObject* button = GameObject::Create("Button");
    GameObject* shine = GameObject::Create("Shine", button->transform());
    GameObject* sparkle = GameObject::Create("Sparkle", button->transform());
    GameObject* start = GameObject::Create("Start", button->transform());
    GameObject* end = GameObject::Create("End", button->transform());
    Corvane::ButtonAnimation* animation = nullptr;

    ButtonAnimationTest() {
        start->transform()->SetPosition(Vector3(-100, 0, 0));
        end->transform()->SetPosition(Vector3(100, 0, 0));
        sparkle->transform()->SetLocalScale(Vector3::zero);
        // Inactive until the parts are assigned; each test decides when the schedule starts.
        button->SetActive(false);
        animation = button->AddComponent<Corvane::ButtonAnimation>();
        animation->m_ShinyEffect = shine;
        animation->m_Sparkle = sparkle;
        animation->m_StartPos = start;
        animation->m_EndPos = end;
        animation->m_ShouldLoop = true;
    }
};

TEST_F(ButtonAnimationTest, TheDefaultScheduleBumpsTwiceSweepsAndSparklesThenLoops) {
    button->SetActive(true);
    EXPECT_FALSE(shine->activeSelf());
    EXPECT_FLOAT_EQ(animation->LoopPeriod(), 1.8f);
    // The frame after enabling (a zero delay still waits a frame) the sequence starts.
    world.RunFrames(1, kFrame);
    // The times below count from this frame, in which the sequence starts, and not from the
    // activation.
    const double t0 = world.time().time;
    struct Sample {
        float t, scale, shineX, sparkle, sparkleZ;
    };
    std::vector<Sample> samples;
    // 1.9 s cover the whole period of 1.8 s and the first tenth of the next loop.
    for (int i = 0; i < 190; ++i) {
        world.RunFrames(1, kFrame);
        samples.push_back({static_cast<float>(world.time().time - t0), ScaleX(button), shine->transform()->position().x,
                           ScaleX(sparkle), sparkle->transform()->eulerAngles().z});
    }
    auto at = [&](float t) {
        // Picks the sample nearest in time, because summed frame times rarely equal a decimal
        // exactly.
        return *std::min_element(samples.begin(), samples.end(), [t](const Sample& a, const Sample& b) {
            return std::abs(a.t - t) < std::abs(b.t - t);
        });
    };
    EXPECT_TRUE(shine->activeSelf());
    // Each bump peaks as the next starts (the library's default ease, out-quad): up from 0, down
    // from 0.1, up from 0.2, down from 0.3.
    EXPECT_NEAR(at(0.09f).scale, 1.02f, 1e-3f);
    // Out-quad has done 1 - 0.1 x 0.1 = 0.99 of the way after nine tenths of the time, so the
    // scale is about 1.0002 here.
    EXPECT_NEAR(at(0.19f).scale, 1.0f, 1e-3f);
    EXPECT_NEAR(at(0.29f).scale, 1.02f, 1e-3f);
    EXPECT_NEAR(at(0.42f).scale, 1.0f, 1e-4f);
    // At half time out-quad is at 1 - 0.25 = 0.75, and -100 + 0.75 x 200 = 50.
    EXPECT_NEAR(at(0.5f).shineX, 50.0f, 3.0f);  // three quarters of the way at half time
    EXPECT_NEAR(at(1.0f).shineX, 100.0f, 1e-2f);
    EXPECT_EQ(at(0.78f).sparkle, 0.0f);  // grows from 0.8 ...
    EXPECT_GT(at(1.0f).sparkle, 0.2f);
    EXPECT_NEAR(at(1.29f).sparkle, 1.0f, 0.01f);  // ... to its size, then shrinks from 1.3 ...
    EXPECT_LT(at(1.55f).sparkle, 0.9f);
    EXPECT_NEAR(at(1.79f).sparkle, 0.0f, 0.03f);
    // Turned to 200 degrees the short way: -160, read back as 200.
    EXPECT_NEAR(at(1.79f).sparkleZ, 200.0f, 0.5f);
    // Between 360 and 200 the turn is going down from 0 through negative angles; the long way
    // would read between 0 and 200.
    EXPECT_LT(at(1.0f).sparkleZ, 360.0f);
    EXPECT_GT(at(1.0f).sparkleZ, 200.0f);
    // ... and the next loop starts at 1.8: the shine is back at the start.
    EXPECT_LT(at(1.84f).shineX, -50.0f);
    // 0.05 s into the second loop, halfway up the first bump, at about 1.015.
    EXPECT_GT(at(1.85f).scale, 1.0f);
}

TEST_F(ButtonAnimationTest, DisablingStopsEverythingAndTheScheduledSequence) {
    button->SetActive(true);
    world.RunFrames(10, kFrame);
    button->SetActive(false);
    // The position at the moment of the stop, which nothing may change from here on.
    const Vector3 shineAt = shine->transform()->position();
    button->SetActive(true);
    // Enabling schedules a start for the next frame. Disabling the component before that frame
    // runs must cancel it.
    button->GetComponent<Corvane::ButtonAnimation>()->SetEnabled(false);
    // Three seconds, more than a full loop period, so a leftover schedule would have moved the
    // shine.
    world.RunFrames(300, kFrame);
    EXPECT_EQ(shine->transform()->position(), shineAt);
}

// Keeps the hand's parent, which is moved, apart from its image, which is scaled and faded. The
// component sits on a third object and is driven by calling its input handlers directly.
struct HandTest : UIAnimationsTest {
    GameObject* parent = GameObject::CreateWith<engine::RectTransform>("Hand");
    GameObject* imageObject = GameObject::CreateWith<engine::RectTransform>("Image", parent->transform());
    engine::Image* image = imageObject->AddComponent<engine::Image>();
    Corvane::FollowingHandUI* hand = nullptr;

    HandTest() {
        GameObject* go = GameObject::Create("Tutorial");
        go->SetActive(false);
        hand = go->AddComponent<Corvane::FollowingHandUI>();
        hand->m_HandParentTransform = parent->transform();
        hand->m_HandImage = image;
        hand->m_AutoActive = false;
        go->SetActive(true);
        // Hidden after the activation, so that a visible hand in a test can only come from a
        // press.
        image->SetEnabled(false);
    }
};

TEST_F(HandTest, APressShowsTheHandThatFollowsTheFingerAndAnyReleaseFadesItOut) {
    world.RunFrames(1, kFrame);
    EXPECT_FALSE(hand->IsListening());  // not auto-active
    Corvane::FollowingHandUI::ActiveFollowingHand(true);
    EXPECT_TRUE(hand->IsListening());

    // The hand jumps to the finger at once, while its scale starts from zero and grows over the
    // following frames.
    hand->NotifyInputPressed(0, {200, 300}, 0);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(parent->transform()->position(), Vector3(200, 300, 0));
    EXPECT_EQ(image->transform()->localScale(), Vector3::zero);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(image->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    // The hand goes to the position passed in; the third argument is the difference from the
    // press, (50, 20).
    hand->NotifyInputMoved(0, {250, 320}, {50, 20}, 0);
    EXPECT_EQ(parent->transform()->position(), Vector3(250, 320, 0));

    // A second finger comes and goes: its release fades the hand out.
    hand->NotifyInputPressed(1, {400, 600}, 0);
    // The first finger is still down, and yet this release starts the fade.
    hand->NotifyInputReleased(1, {400, 600}, 0);
    Seconds(0.1f);
    EXPECT_TRUE(image->enabled());
    EXPECT_LT(image->color().a, 1.0f);
    // Together 0.25 s after the release, when the fade-out is over and the image is switched off.
    Seconds(0.15f);
    EXPECT_FALSE(image->enabled());
    // The switch is static and not tied to this fixture's hand, so it is turned off again at the
    // end.
    Corvane::FollowingHandUI::ActiveFollowingHand(false);
    EXPECT_FALSE(hand->IsListening());
}

TEST_F(HandTest, FrozenAxesKeepThePressPosition) {
    hand->m_FreezeYPosition = true;
    hand->NotifyInputPressed(0, {200, 300}, 0);
    hand->NotifyInputMoved(0, {260, 500}, {60, 200}, 0);
    // x follows the move to 260 while y stays at the pressed 300.
    EXPECT_EQ(parent->transform()->position(), Vector3(260, 300, 0));
    hand->m_FreezeXPosition = true;
    // A press places the hand on both axes even when they are frozen; the freeze applies to what
    // follows, here the held call.
    hand->NotifyInputPressed(0, {10, 20}, 0);
    hand->NotifyInputHeld(0, {99, 99}, 0);
    EXPECT_EQ(parent->transform()->position(), Vector3(10, 20, 0));
}

TEST_F(HandTest, DisableComesAfterTheLongerFadeOutAndAPressCancelsIt) {
    hand->m_AlphaFadeOutDuration = 0.5f;
    hand->NotifyInputPressed(0, {200, 300}, 0);
    Seconds(0.3f);
    hand->NotifyInputReleased(0, {200, 300}, 0);
    // Still within the 0.5 s of the alpha, so the image must not be hidden yet.
    Seconds(0.45f);
    EXPECT_TRUE(image->enabled());  // the scale is gone after 0.2 s; the alpha takes 0.5 s
    Seconds(0.1f);
    EXPECT_FALSE(image->enabled());

    hand->NotifyInputPressed(0, {200, 300}, 0);
    hand->NotifyInputReleased(0, {200, 300}, 0);
    // The second fade-out is under way, with 0.3 s to go until the image would be hidden.
    Seconds(0.2f);
    hand->NotifyInputPressed(0, {200, 300}, 0);  // back before the hide: it stays
    // Well past the time of the cancelled hide, which would have switched the image off.
    Seconds(1.0f);
    EXPECT_TRUE(image->enabled());
}

}  // namespace
