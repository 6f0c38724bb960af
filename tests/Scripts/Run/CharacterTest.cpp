// The runner under a manual clock and injected drags: the start-up speed ramp, instant speed
// changes, the sideways clamp and its triggers, and the ground check.
#include "Scripts/Run/Character/ChangeClampedValue.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "tests/Scripts/Run/RunSceneFixture.h"

namespace {

using namespace runtest;
using engine::Vector2;

class Character : public RunScene {
protected:
    // The main camera behind the runner, looking down the track.
    engine::Camera* MainCamera() {
        engine::Screen::SetSize(1080, 1920);
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(Vector3(0, 8, -10));
        return go->AddComponent<engine::Camera>();
    }
};

TEST_F(Character, TheRunStartsWithALinearRampThenSpeedChangesAreInstant) {
    BuildRunner();
    EXPECT_FLOAT_EQ(forward->ManualLateUpdate(), 0.0f);  // standing: no move, animation speed 0
    character->StartMove();
    EXPECT_FLOAT_EQ(forward->Rate(), 8.0f);  // from 0 to 8 in one second
    struct Row {
        float seconds;
        float speed;
    };
    float elapsed = 0.0f;
    for (const Row row : {Row{0.2f, 1.6f}, Row{0.5f, 4.0f}, Row{1.0f, 8.0f}, Row{1.5f, 8.0f}}) {
        Run(row.seconds - elapsed);
        elapsed = row.seconds;
        EXPECT_NEAR(forward->RawCurrentForwardSpeed(), row.speed, 1e-4f) << row.seconds;
        EXPECT_LE(forward->RawCurrentForwardSpeed(), 8.0f);
    }
    // Half a second of ramp (mean speed 4 for 0.5 s gives 2 units) plus later full-speed travel.
    EXPECT_NEAR(character->transform()->position().z, 0.5f * 8.0f * 1.0f + 8.0f * 0.5f, 0.2f);

    character->GrassAction(true);
    EXPECT_FLOAT_EQ(forward->CurrentForwardSpeed(), 5.0f);
    character->GrassAction(false);
    EXPECT_FLOAT_EQ(forward->CurrentForwardSpeed(), 8.0f);
    library->m_ForwardSpeedMultiplicator = 1.5f;
    EXPECT_FLOAT_EQ(forward->CurrentForwardSpeed(), 12.0f);
    character->StopMove();
    const float z = character->transform()->position().z;
    Run(0.1f);
    EXPECT_FLOAT_EQ(character->transform()->position().z, z);
}

TEST_F(Character, DragsMoveSidewaysWithinTheRangeOnlyWhileSteeringIsOn) {
    BuildRunner();
    MainCamera();
    const float ratio = lateral->ComputeRatio();
    ASSERT_GT(ratio, 0.0f);
    lateral->Move(Vector2(100, 0));  // before the run: nothing
    EXPECT_FLOAT_EQ(character->transform()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(lateral->TargetPosX(), 0.0f);

    character->StartMove();
    lateral->Move(Vector2(100, 50));
    const float x = ratio * 100.0f * Library::LateralControlMultiplier;
    EXPECT_FLOAT_EQ(character->transform()->position().x, x);  // at once, y of the drag ignored
    EXPECT_FLOAT_EQ(character->transform()->position().y, 0.0f);
    lateral->Move(Vector2(100000, 0));
    EXPECT_FLOAT_EQ(character->transform()->position().x, 8.0f);

    // A narrower range pulls the runner inside within a frame; the target stays until a drag.
    lateral->SetClampValue(Vector2(-2, 2), 0.0f);
    Run(2 * kStep);
    EXPECT_FLOAT_EQ(character->transform()->position().x, 2.0f);
    EXPECT_FLOAT_EQ(lateral->TargetPosX(), 8.0f);
    lateral->Move(Vector2(0, 0));
    EXPECT_FLOAT_EQ(lateral->TargetPosX(), 2.0f);
    lateral->ResetClamp(0.0f);  // wider again: the runner stays where it is
    Run(2 * kStep);
    EXPECT_FLOAT_EQ(character->transform()->position().x, 2.0f);

    character->StopMove();
    lateral->Move(Vector2(-500, 0));
    EXPECT_FLOAT_EQ(character->transform()->position().x, 2.0f);
    lateral->ActiveMove();  // steering back on from where the runner is
    EXPECT_FLOAT_EQ(lateral->TargetPosX(), 2.0f);
}

TEST_F(Character, ATrackTriggerNarrowsTheRangeOfTheRunnerEnteringIt) {
    BuildRunner();
    character->StartMove();
    auto* capsule = character->gameObject()->AddComponent<engine::SphereCollider>();
    (void)capsule;
    character->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    GameObject* gate = GameObject::Create("Gate");
    gate->transform()->SetPosition(Vector3(0, 0, 0.5f));
    auto* box = gate->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    auto* clamp = gate->AddComponent<ChangeClampedValue>();
    clamp->m_NewClampedPosition = Vector2(-3, 3);
    clamp->m_ClampedDuration = 0.0f;
    Run(3 * kStep);
    EXPECT_EQ(lateral->TranslationClampedValue(), Vector2(-3, 3));
}

TEST_F(Character, NoGroundUnderTheRunnerIsAFatalFallOutsideATreeZone) {
    BuildRunner();
    character->m_CheckGround = true;
    character->m_GroundLayerMask = 1;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(10, 1, 10));
    Run(kStep);
    EXPECT_TRUE(character->JumpCalls().empty());

    character->transform()->SetPosition(Vector3(1, 0, 20));
    Run(kStep);
    ASSERT_EQ(character->JumpCalls().size(), 1u);
    EXPECT_TRUE(character->JumpCalls()[0].suicide);
    EXPECT_FLOAT_EQ(character->JumpCalls()[0].target.x, 1.0f);
    EXPECT_FALSE(character->m_CheckGround);  // the jump owns the runner now
}

TEST_F(Character, AGapInATreeZoneWhoseBridgeHoldsIsJumpedToTheZoneTarget) {
    BuildRunner();
    character->m_CheckGround = true;
    GameObject* zoneObject = GameObject::Create("Zone");
    auto* zone = zoneObject->AddComponent<TreeManager>();
    zone->m_PercentApproved = 40.0f;
    zone->m_ConstructionPercentValue = 40.0f;
    GameObject* landing = GameObject::Create("Landing");
    landing->transform()->SetPosition(Vector3(-3, 0, 12));
    zone->m_TargetJump = landing->transform();
    character->SetCurrentTreeManager(zone);
    character->transform()->SetPosition(Vector3(2, 0, 5));
    Run(kStep);
    ASSERT_EQ(character->JumpCalls().size(), 1u);
    EXPECT_FALSE(character->JumpCalls()[0].suicide);
    EXPECT_EQ(character->JumpCalls()[0].target, Vector3(2, 0, 12));
}

}  // namespace
