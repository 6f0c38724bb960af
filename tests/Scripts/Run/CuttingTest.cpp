// The cutting tool under a manual clock: one cut per physics step, phases that pay their points
// when they end, the growth animation, obstacle hits and the perfect-cut streak.
#include <vector>

#include "Corvane/Widgets/Flash/FlashEffect.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/Scripts/Run/RunSceneFixture.h"

namespace {

using namespace runtest;
using Hollowmere::GameTemplate::State;

class Cutting : public RunScene {
protected:
    void PlaceRunnerAt(float z) { character->transform()->SetPosition(Vector3(0, 0, z)); }
};

TEST_F(Cutting, TheLayoutFollowsTheCountButTheBladeManagerTheTrueValue) {
    BuildRunner();
    tool->m_GainBladePerCoordChanged = 0.01f;
    tool->m_PositionZOffsetPerCoordChanged = 0.02f;
    tool->m_ExtendedChanged = 0.05f;
    tool->m_LimitBladeValue = 60;
    tool->m_BladeValue = 130;
    tool->UpdateSize(10, false);
    EXPECT_FLOAT_EQ(tool->BladeSizeValue(), 0.5f + 0.01f * 10.0f);
    EXPECT_FLOAT_EQ(tool->m_Trigger->localScale().x, tool->BladeSizeValue());
    EXPECT_FLOAT_EQ(tool->m_Trigger->localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(tool->m_SpinBladeEffect->localScale().z, tool->BladeSizeValue());
    EXPECT_FLOAT_EQ(tool->m_Container->localPosition().z, 0.5f + 0.2f);
    EXPECT_FLOAT_EQ(tool->m_ExtendedBar->localScale().z, 1.0f + 0.5f);
    EXPECT_EQ(blades->BladeCount(), 4);  // 2 + 130 / 50

    // The end flight counts only the value above the limit: its step is fixed at 70 / 4 at the
    // first call, which asks for two more blades; 20 above the limit then holds one extra.
    tool->UpdateSize(10, true);
    EXPECT_EQ(blades->BladeCount(), 6);
    tool->m_BladeValue = 80;
    tool->UpdateSize(10, true);
    EXPECT_EQ(blades->BladeCount(), 3);

    tool->m_PositionZOffsetPerCoordChanged = -0.02f;  // never pulled behind its start
    tool->UpdateSize(10, false);
    EXPECT_FLOAT_EQ(tool->m_Container->localPosition().z, 0.5f);
}

TEST_F(Cutting, APhaseSlowsTheRunnerAndPaysItsPointsAfterTheLastNewCell) {
    BuildRunner();
    GrassGroup(Vector3(0, 0, 5), 3, 3, 100);  // 10 x 10 cells: one point per cell
    PlaceRunnerAt(4);                         // blade centre over the patch centre
    Run(kStep);
    // Radius 0.5 around the centre holds the four cells a sixth of a unit away on each axis.
    EXPECT_TRUE(tool->IsCutting());
    EXPECT_EQ(tool->PendingPoints(), 4);
    EXPECT_EQ(tool->m_BladeValue, 0);
    EXPECT_FLOAT_EQ(forward->TargetForwardSpeed(), 5.0f);
    ASSERT_FALSE(engine::Haptics::Calls().empty());
    EXPECT_EQ(engine::Haptics::Calls().front(),
              (engine::HapticCall{engine::HapticCall::Kind::StartContinuous, HapticType::None, 0.15f, 0.0f, 10.0f}));

    Run(2 * kStep);  // mown ground: normal speed, the phase timer runs on
    EXPECT_FLOAT_EQ(forward->TargetForwardSpeed(), 8.0f);
    EXPECT_TRUE(tool->IsCutting());

    PlaceRunnerAt(4.7f);  // new cells restart the timer
    Run(kStep);
    EXPECT_GT(tool->PendingPoints(), 4);
    const int pending = tool->PendingPoints();
    PlaceRunnerAt(20);  // off the grass, so that the grown blade finds nothing more
    Run(3 * kStep);
    EXPECT_TRUE(tool->IsCutting());
    Run(3 * kStep);
    EXPECT_FALSE(tool->IsCutting());
    EXPECT_EQ(tool->m_BladeValue, pending);
    EXPECT_EQ(tool->PendingPoints(), 0);
    EXPECT_TRUE(tool->IsAnimating());
    EXPECT_EQ(engine::Haptics::Calls().back().kind, engine::HapticCall::Kind::StopContinuous);
    Run(0.2f);
    EXPECT_FALSE(tool->IsAnimating());
    EXPECT_FLOAT_EQ(tool->BladeSizeValue(), 0.5f + 0.01f * static_cast<float>(pending));
}

TEST_F(Cutting, APhaseAcrossTwoGroupsPaysOnlyTheLaterOneAndAForcedValueWins) {
    BuildRunner();
    GrassGroup(Vector3(0, 0, 5), 3, 3, 100);
    GrassGroup(Vector3(0, 0, 15), 3, 3, 100, /*forced=*/7);
    PlaceRunnerAt(4);
    Run(kStep);
    EXPECT_EQ(tool->PendingPoints(), 4);
    PlaceRunnerAt(14);
    Run(kStep);
    EXPECT_EQ(tool->PendingPoints(), 7);
    PlaceRunnerAt(30);
    Run(0.4f);
    EXPECT_EQ(tool->m_BladeValue, 7);
}

TEST_F(Cutting, NothingUnderTheBladeChangesNothingAndTheLookAheadHitRestoresTheSpeed) {
    BuildRunner();
    GrassGroup(Vector3(0, 0, 5), 3, 3, 100);  // spans z 3.5 to 6.5
    PlaceRunnerAt(0);
    Run(kStep);
    EXPECT_FALSE(tool->IsCutting());
    EXPECT_FLOAT_EQ(forward->TargetForwardSpeed(), 0.0f);  // not even the normal speed is set

    // The blade centre 0.6 before the patch: only the look-ahead sphere touches it, and the
    // cut around the blade centre itself finds no cell.
    PlaceRunnerAt(1.9f);
    Run(kStep);
    EXPECT_FALSE(tool->IsCutting());
    EXPECT_FLOAT_EQ(forward->TargetForwardSpeed(), 8.0f);
}

TEST_F(Cutting, GrowthDuringAnAnimationCompletesItFirstThenAnimatesOldToNew) {
    BuildRunner();
    tool->AddSize(10);
    EXPECT_TRUE(tool->IsAnimating());
    Run(2 * kStep);
    EXPECT_GT(tool->BladeSizeValue(), 0.5f);
    EXPECT_LT(tool->BladeSizeValue(), 0.6f);
    tool->AddSize(5);
    EXPECT_FLOAT_EQ(tool->BladeSizeValue(), 0.6f);  // the first animation ended at its total
    EXPECT_EQ(tool->m_BladeValue, 15);
    EXPECT_TRUE(tool->IsAnimating());
    Run(2 * kStep);
    EXPECT_GE(tool->BladeSizeValue(), 0.6f);
    EXPECT_LT(tool->BladeSizeValue(), 0.65f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(tool->BladeSizeValue(), 0.65f);
    EXPECT_EQ(blades->BladeCount(), 2);  // 15 holds no extra blade

    const auto& plays = Corvane::AudioManager::RecordedCalls().plays;
    const auto grows = std::count_if(plays.begin(), plays.end(), [](const auto& p) {
        return p.audioEvent == static_cast<int>(AudioEvents::BladeSizeUpdated);
    });
    EXPECT_EQ(grows, 2);
}

TEST_F(Cutting, ObstaclesChipTheBladeDownToZeroWithAShortProtection) {
    BuildRunner();
    // The scene's flash: each handled hit starts it over at full white.
    GameObject* flashObject = GameObject::CreateWith<engine::RectTransform>("Flash");
    flashObject->AddComponent<engine::Canvas>();
    auto* flashImage = flashObject->AddComponent<engine::Image>();
    flashObject->AddComponent<Corvane::FlashEffect>();
    auto* flashCanvas = flashObject->GetComponent<engine::Canvas>();
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->SetPosition(Vector3(0, 0, 3));
    auto* box = rock->AddComponent<engine::BoxCollider>();
    tool->m_BladeValue = 3;
    tool->OnCollisionWithObstacle(5, *box, false);
    EXPECT_EQ(tool->m_BladeValue, 0);
    EXPECT_FLOAT_EQ(tool->BladeSizeValue(), 0.5f);
    EXPECT_FALSE(tool->IsVulnerable());
    world.RunFrames(1, kStep);
    EXPECT_TRUE(flashCanvas->enabled());
    EXPECT_EQ(flashImage->color().a, 1.0f);

    tool->m_BladeValue = 10;
    world.RunFrames(1, kStep);
    const float fading = flashImage->color().a;
    EXPECT_LT(fading, 1.0f);
    tool->OnCollisionWithObstacle(5, *box, false);  // within 0.15 s: ignored
    EXPECT_EQ(tool->m_BladeValue, 10);
    world.RunFrames(1, kStep);
    EXPECT_LT(flashImage->color().a, fading);  // the flash went on fading
    Run(0.2f);
    EXPECT_TRUE(tool->IsVulnerable());
    tool->OnCollisionWithObstacle(4, *box, false);
    EXPECT_EQ(tool->m_BladeValue, 6);
    world.RunFrames(1, kStep);
    EXPECT_TRUE(flashCanvas->enabled());
    EXPECT_EQ(flashImage->color().a, 1.0f);
    Run(0.6f);
    EXPECT_FALSE(flashCanvas->enabled());
}

TEST_F(Cutting, ThePerfectStreakReportsZeroFirstUntilReset) {
    library->m_BladeSizeMin = 2.0f;
    BuildRunner();
    GrassGroup(Vector3(0, 0, 5), 1, 1, 10);
    GrassGroup(Vector3(0, 0, 15), 1, 1, 10);
    std::vector<int> reported;
    engine::Subscription s =
        CuttingObjectBehaviour::OnCuttingGrassPerfectly.Subscribe([&](int n) { reported.push_back(n); });
    PlaceRunnerAt(4);
    Run(kStep);
    PlaceRunnerAt(14);
    Run(kStep);
    EXPECT_EQ(reported, (std::vector<int>{0, 1}));
    EXPECT_EQ(engine::Haptics::Calls().back(),
              (engine::HapticCall{engine::HapticCall::Kind::OneShot, HapticType::MediumImpact}));
    tool->ResetPerfectCuttingDelay();
    EXPECT_EQ(tool->PerfectStreak(), 0);
}

TEST_F(Cutting, AHopMidTrackKeepsThePointsPaidDuringItTheEndFlightDrainsToTheLimit) {
    BuildRunner();
    tool->m_BladeValue = 20;
    tool->PlayHelicopterAction(false, 0.2f);
    Run(2 * kStep);
    tool->AddSize(6);  // a cutting phase ends during the hop
    Run(0.4f);
    EXPECT_EQ(tool->m_BladeValue, 26);

    tool->m_LimitBladeValue = 5;
    tool->PlayHelicopterAction(true, 0.2f);
    Run(0.4f);
    EXPECT_EQ(tool->m_BladeValue, 5);
    EXPECT_EQ(blades->BladeCount(), 2);  // nothing left above the limit
}

TEST_F(Cutting, APhaseEndingAfterTheRunIsLostDoesNotBringTheIdleSoundBack) {
    auto* states = GameObject::Create("StateManager")->AddComponent<Hollowmere::GameTemplate::StateManager>();
    BuildRunner();
    GrassGroup(Vector3(0, 0, 5), 3, 3, 100);
    PlaceRunnerAt(4);
    Run(kStep);
    ASSERT_TRUE(tool->IsCutting());
    PlaceRunnerAt(30);
    states->ChangeState(State::LOSE);
    Corvane::AudioManager::RecordedCalls() = {};
    Run(0.3f);
    EXPECT_FALSE(tool->IsCutting());
    for (const auto& play : Corvane::AudioManager::RecordedCalls().plays)
        EXPECT_NE(play.audioEvent, static_cast<int>(AudioEvents::Strimmer_Idle));
    EXPECT_EQ(tool->m_BladeValue, 4);  // the points are still paid
}

TEST_F(Cutting, TheFinishLineValueIsCappedByTheLevel) {
    BuildRunner();
    tool->m_BladeValue = 12;
    tool->FinishLineReached();  // no level manager: the value as it is
    EXPECT_EQ(tool->BladeValueInFinishLine(), 12);
}

}  // namespace
