/*
 * Drives PathFollower along short lines and circles, and PathBuilder over child paths, comparing
 * positions, headings, lengths and events with values worked out by hand. The fixture builds paths
 * by writing curve points directly, then wakes a follower that already holds its paths. Most
 * checks move it with StepTo, which turns a target distance into one manual step, so results do
 * not depend on frame timing. The builder tests reuse the same world and compare the stitched
 * points one by one.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Corvane/Modules/BezierCurve/BezierPath.h"
#include "Corvane/Modules/BezierCurve/PathBuilder.h"
#include "Corvane/Modules/BezierCurve/PathFollower.h"
#include "engine/core/Log.h"
#include "engine/debugdraw/DebugDraw.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using Corvane::BezierPath;
using Corvane::PathBuilder;
using Corvane::PathFollower;
using engine::GameObject;
using engine::Handle;
using engine::LogLevel;
using engine::Quaternion;
using engine::Vector3;
using Paths = std::vector<Handle<BezierPath>>;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f, const std::string& what = "") {
    EXPECT_LE(Vector3::Distance(actual, expected), tolerance)
        << what << " (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// The direction an object faces.
Vector3 Facing(const GameObject* go) { return go->transform()->rotation() * Vector3::forward; }

struct PathFollowerTest : ::testing::Test {
    engine::World world;

    // A straight one-segment world-space path, controls at its thirds.
    BezierPath* Line(Vector3 a, Vector3 b) {
        auto* path = GameObject::Create("Line")->AddComponent<BezierPath>();
        // With the controls at the thirds, the cubic runs from a to b at constant speed, so
        // distance along the path equals distance from a. For a line from 0 to 10 on x they sit at
        // about 3.33 and 6.67.
        path->Curve().m_Points = {a, a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3.0f), b};
        return path;
    }
    // A circle of radius r round the origin in the x/z plane, closed.
    BezierPath* Circle(float r, Vector3 centre = Vector3::zero) {
        auto* path = GameObject::Create("Circle")->AddComponent<BezierPath>();
        // This control length puts the middle of each quarter on the circle: (4r + 3k) / 8 is
        // about 0.7071r on both axes, which is a distance of r from the centre.
        const float k = 0.5522847498f * r;
        // Twelve points make four segments of three points each. The last segment ends on point 0,
        // which is why the start is not repeated and the path must be marked closed.
        path->Curve().m_Points = {{r, 0, 0},  {r, 0, k},   {k, 0, r},   {0, 0, r},  {-k, 0, r}, {-r, 0, k},
                                  {-r, 0, 0}, {-r, 0, -k}, {-k, 0, -r}, {0, 0, -r}, {k, 0, -r}, {r, 0, -k}};
        for (Vector3& p : path->Curve().m_Points) p += centre;
        path->Curve().m_IsClosed = true;
        return path;
    }
    // A follower that wakes with these paths, stepped by hand at full rotation speed.
    PathFollower* Follower(Paths paths, PathFollower::UpdateType type = PathFollower::UpdateType::ManualUpdate,
                           Quaternion rotation = Quaternion::identity) {
        GameObject* go = GameObject::Create("Follower");
        go->transform()->SetRotation(rotation);
        // The object stays inactive while the component is added and filled in, so that waking
        // already sees the paths, the update type and the starting rotation. Activating it earlier
        // would wake it with an empty list.
        go->SetActive(false);
        auto* follower = go->AddComponent<PathFollower>();
        follower->m_Paths = std::move(paths);
        follower->m_UpdateType = type;
        // High enough that a single one-second step is expected to reach the target rotation,
        // which lets tests compare the heading right after StepTo.
        follower->m_RotationSpeed = 1000.0f;
        go->SetActive(true);
        follower->Active();
        return follower;
    }
    // Jumps to a distance by one step of one second at that speed from 0.
    static void StepTo(PathFollower* f, float distance) {
        // The speed is the remaining distance, applied at once instead of ramped. It may be
        // negative: from 15 to 5 it is -10, and the follower moves back. The speed remains set
        // afterwards, but the next StepTo replaces it. This works only for followers of type
        // ManualUpdate.
        f->SetForwardSpeed(distance - f->DistanceTravelled(), true);
        f->ManualUpdate(1.0f);
    }
};

TEST_F(PathFollowerTest, ANewFollowerRampsFromRestToTenInTwoSeconds) {
    PathFollower* f = Follower({Line(Vector3::zero, Vector3(0, 0, 1000))}, PathFollower::UpdateType::EveryFrame);
    // The helper has already made the follower active, so it is stopped first; otherwise the test
    // could not show that Start does the activating.
    f->Stop();
    f->m_ActiveAtStart = true;  // Start makes it active again
    EXPECT_EQ(f->CurrentForwardSpeed(), 0.0f);
    // 50 frames of 0.02 s are one second, half of the two-second ramp to 10, so the speed is 5.
    world.RunFrames(50, 0.02f);
    EXPECT_NEAR(f->CurrentForwardSpeed(), 5.0f, 1e-4f);
    // One frame more than the second half needs, so that rounding in the summed steps cannot leave
    // the speed just below 10. The exact comparison relies on the speed being clamped to its
    // target.
    world.RunFrames(51, 0.02f);
    EXPECT_EQ(f->CurrentForwardSpeed(), 10.0f);
    // Distance is the integral of the ramp: 10 m over the first 2 s, then 10 m/s.
    EXPECT_NEAR(f->DistanceTravelled(), 10.0f + 0.02f * 10.0f, 0.2f);
    ExpectNear(f->transform()->position(), Vector3(0, 0, f->DistanceTravelled()), 0.01f);

    f->SetDecelerationSpeed(20.0f);
    f->SetForwardSpeed(0.0f);
    // Slowing from 10 at 20 per second takes 0.5 s, or 25 frames; the extra one again absorbs
    // rounding.
    world.RunFrames(26, 0.02f);
    EXPECT_EQ(f->CurrentForwardSpeed(), 0.0f);
}

TEST_F(PathFollowerTest, OnlyItsOwnTickAdvancesIt) {
    struct Case {
        PathFollower::UpdateType type;
        bool movesWithFrames;
        bool movesByHand;
    };
    const Case cases[] = {{PathFollower::UpdateType::EveryFrame, true, false},
                          {PathFollower::UpdateType::EveryPhysicsStep, true, false},
                          {PathFollower::UpdateType::AfterEveryFrame, true, false},
                          {PathFollower::UpdateType::ManualUpdate, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        PathFollower* f = Follower({Line(Vector3::zero, Vector3(0, 0, 100))}, c.type);
        f->SetForwardSpeed(10.0f, true);
        world.RunFrames(5, 0.02f);
        EXPECT_EQ(f->DistanceTravelled() > 0.0f, c.movesWithFrames);
        // Read after the frames have run, so that only the step by hand counts in the next check.
        const float before = f->DistanceTravelled();
        f->ManualUpdate(1.0f);
        EXPECT_EQ(f->DistanceTravelled() > before, c.movesByHand);
    }
}

TEST_F(PathFollowerTest, PastTheEndOfAnOpenPathItStaysThereFacingAlongIt) {
    PathFollower* f = Follower({Line(Vector3::zero, Vector3(10, 0, 0))});
    StepTo(f, 4.0f);
    ExpectNear(f->transform()->position(), Vector3(4, 0, 0));
    ExpectNear(Facing(f->gameObject()), Vector3::right);
    StepTo(f, 100.0f);
    ExpectNear(f->transform()->position(), Vector3(10, 0, 0));
    // At the very end it still looks along the last segment, not back to identity.
    ExpectNear(Facing(f->gameObject()), Vector3::right);
    // The other rotation mode is put through the same overshoot, since it must also find a
    // direction where no path is left ahead.
    f->m_RotationType = PathFollower::RotationType::Real;
    StepTo(f, 200.0f);
    ExpectNear(Facing(f->gameObject()), Vector3::right);
}

TEST_F(PathFollowerTest, SeveralPathsJoinAndPastTheirEndTheRotationKeepsItsLastTarget) {
    PathFollower* f = Follower({Line(Vector3::zero, Vector3(10, 0, 0)), Line(Vector3(10, 0, 0), Vector3(10, 0, 10))});
    ASSERT_EQ(f->PathsLength().size(), 2u);
    EXPECT_NEAR(f->PathLength(), 20.0f, 1e-3f);
    // The first entry is the total up to the end of the first path, which is where the second one
    // begins.
    EXPECT_NEAR(f->AdditionalPathsLength()[0], 10.0f, 1e-3f);
    // 15 is 10 along the first path and 5 into the second, hence (10, 0, 5).
    StepTo(f, 15.0f);
    ExpectNear(f->transform()->position(), Vector3(10, 0, 5));
    ExpectNear(Facing(f->gameObject()), Vector3::forward);
    StepTo(f, 5.0f);
    ExpectNear(Facing(f->gameObject()), Vector3::right);
    // Jumps from 5 straight over the second path. The position is held at its end, but the
    // rotation keeps the target from distance 5, so the follower still faces +x and not the second
    // path's +z.
    StepTo(f, 100.0f);
    ExpectNear(f->transform()->position(), Vector3(10, 0, 10));
    ExpectNear(Facing(f->gameObject()), Vector3::right);
}

TEST_F(PathFollowerTest, AClosedPathIsFollowedLapAfterLapInBothRotationModes) {
    PathFollower* f = Follower({Circle(5.0f)});
    const float lap = f->PathLength();
    // The length is summed over straight chords between samples, so it comes out slightly
    // different from the true circumference of about 31.4.
    EXPECT_NEAR(lap, 2.0f * engine::Mathf::PI * 5.0f, 0.05f);
    for (auto mode : {PathFollower::RotationType::Fake, PathFollower::RotationType::Real}) {
        SCOPED_TRACE(static_cast<int>(mode));
        f->m_RotationType = mode;
        for (float d : {3.0f, 11.0f}) {
            // Two whole laps are added here and one below, so wrapping has to work for more than a
            // single turn.
            EXPECT_LE(Vector3::Distance(f->GetPositionAtDistance(d), f->GetPositionAtDistance(d + 2.0f * lap)), 1e-3f);
            EXPECT_LE(Quaternion::Angle(f->GetRotationAtDistance(d), f->GetRotationAtDistance(d + lap)), 0.01f);
            EXPECT_NEAR(f->GetPositionAtDistance(d).magnitude(), 5.0f, 0.01f);
        }
    }
    // Facing along the circle: at the start point (5, 0, 0) it heads for +z.
    ExpectNear(f->GetRotationAtDistance(lap * 3.0f + 0.1f) * Vector3::forward, Vector3::forward, 0.05f);
}

TEST_F(PathFollowerTest, AClosedLastPathKeepsItCirclingWithAFixedRotation) {
    PathFollower* f = Follower({Line(Vector3(-10, 0, 0), Vector3(5, 0, 0)), Circle(5.0f)});
    const float first = f->PathsLength()[0], lap = f->PathsLength()[1];
    // One unit before the end of the circle, to record the last rotation still taken from the
    // path.
    StepTo(f, first + lap - 1.0f);
    const Quaternion last = f->transform()->rotation();
    StepTo(f, first + lap + 2.0f);
    // The overshoot of 2 wraps within the closed last path only: the follower is 2 into the circle
    // again and does not return to the line before it.
    ExpectNear(f->transform()->position(), f->GetPositionAtDistance(first + 2.0f), 1e-3f);
    EXPECT_NEAR(f->transform()->position().magnitude(), 5.0f, 0.01f);
    EXPECT_LE(Quaternion::Angle(f->transform()->rotation(), last), 0.01f);
}

TEST_F(PathFollowerTest, ALockedYawKeepsTheHeadingItWokeWith) {
    PathFollower* f = Follower({Line(Vector3::zero, Vector3(10, 10, 0))}, PathFollower::UpdateType::ManualUpdate,
                               Quaternion::Euler(0, 30, 0));
    f->m_LockYRotation = true;
    StepTo(f, 5.0f);
    const Vector3 euler = f->transform()->eulerAngles();
    // The slope rises at 45 degrees, and looking up is a negative pitch, so -45 reads as 315.
    EXPECT_NEAR(euler.x, 315.0f, 0.01f);  // pitched up along the slope
    EXPECT_NEAR(euler.y, 30.0f, 0.01f);
    EXPECT_NEAR(euler.z, 0.0f, 0.01f);
    // Unlocked it turns to the path's heading (+x).
    f->m_LockYRotation = false;
    // A further step is needed, because the lock is applied when the rotation is updated, not when
    // the flag changes.
    StepTo(f, 6.0f);
    EXPECT_NEAR(f->transform()->eulerAngles().y, 90.0f, 0.01f);
    // SetDistanceTravelled snaps without locks.
    f->m_LockYRotation = true;
    f->SetDistanceTravelled(2.0f);
    // The lock is on again, yet the yaw is the path's 90 and not the 30 it woke with.
    EXPECT_NEAR(f->transform()->eulerAngles().y, 90.0f, 0.01f);
    // Two units along a 45-degree slope are 2 / sqrt(2), about 1.41421, on each axis.
    ExpectNear(f->transform()->position(), Vector3(1.41421f, 1.41421f, 0));
}

TEST_F(PathFollowerTest, NewPathsKeepTheTravelledDistance) {
    PathFollower* f = Follower({Line(Vector3::zero, Vector3(10, 0, 0))});
    StepTo(f, 5.0f);
    f->SetPaths({Line(Vector3(0, 0, 100), Vector3(0, 0, 110))});
    EXPECT_EQ(f->DistanceTravelled(), 5.0f);
    // The distance is already 5, so the step has a speed of 0. It still places the follower on the
    // new path, at 100 + 5 on z.
    StepTo(f, 5.0f);
    ExpectNear(f->transform()->position(), Vector3(0, 0, 105));
}

TEST_F(PathFollowerTest, AGapBetweenPathsIsCrossedAlongTheJoiningChord) {
    // The first path's samples end with the second path's start, 10 m further on.
    PathFollower* f = Follower({Line(Vector3::zero, Vector3(10, 0, 0)), Line(Vector3(20, 0, 0), Vector3(30, 0, 0))});
    // The first path is only 10 long; the other 10 is the gap, which counts towards the path
    // before it.
    EXPECT_NEAR(f->PathsLength()[0], 20.0f, 1e-3f);
    // 9 lies on the first path, 12 to 19.9 in the gap, 20 on the joint and 25 on the second path.
    // Everything runs along x, so x must equal the distance throughout.
    for (float d : {9.0f, 12.0f, 15.0f, 19.9f, 20.0f, 25.0f}) {
        ExpectNear(f->GetPositionAtDistance(d), Vector3(d, 0, 0), 1e-3f, std::to_string(d));
        ExpectNear(f->GetRotationAtDistance(d) * Vector3::forward, Vector3::right, 1e-3f, std::to_string(d));
    }
}

TEST_F(PathFollowerTest, TheEndOfAnOpenLastPathIsAnnouncedOncePerArrival) {
    PathFollower* f = Follower({Line(Vector3::zero, Vector3(10, 0, 0))});
    int reached = 0;
    auto subscription = f->OnEndPathReached.Subscribe([&] { ++reached; });
    StepTo(f, 9.0f);
    EXPECT_EQ(reached, 0);
    StepTo(f, 10.5f);
    // Already past the end, so this step must not announce a second arrival.
    StepTo(f, 12.0f);
    EXPECT_EQ(reached, 1);
    // Going back before the end makes the next crossing, from 4 to 11, count as a new arrival.
    f->SetDistanceTravelled(3.0f);
    StepTo(f, 4.0f);
    StepTo(f, 11.0f);
    EXPECT_EQ(reached, 2);

    // A closed path has no end.
    PathFollower* lap = Follower({Circle(2.0f)});
    int laps = 0;
    auto lapSubscription = lap->OnEndPathReached.Subscribe([&] { ++laps; });
    // About eight laps of a circle roughly 12.57 round, so the end of the samples is passed
    // several times without an event.
    StepTo(lap, 100.0f);
    EXPECT_EQ(laps, 0);
}

TEST_F(PathFollowerTest, BadListsLeaveItWhereItIs) {
    engine::Log::Capture log;
    PathFollower* none = Follower({});
    none->transform()->SetPosition(Vector3(1, 2, 3));
    StepTo(none, 5.0f);
    ExpectNear(none->transform()->position(), Vector3(1, 2, 3));

    // Built by hand instead of through Follower, because the point spacing has to be set before
    // the object wakes.
    GameObject* go = GameObject::Create("Follower");
    go->SetActive(false);
    auto* f = go->AddComponent<PathFollower>();
    f->m_Paths = {Line(Vector3::zero, Vector3(10, 0, 0))};
    f->m_PointSpace = 0.0f;
    f->m_UpdateType = PathFollower::UpdateType::ManualUpdate;
    go->SetActive(true);
    f->Active();
    StepTo(f, 5.0f);
    ExpectNear(go->transform()->position(), Vector3::zero);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PathFollower] "));

    // A destroyed path is skipped.
    BezierPath* gone = Line(Vector3::zero, Vector3(5, 0, 0));
    PathFollower* skip = Follower({Handle<BezierPath>(gone), Line(Vector3(0, 0, 0), Vector3(0, 0, 10))});
    // Destroyed at once, so the handle is already empty when SetPaths goes through the list again.
    // The follower had sampled this path on waking, and only the new call drops it.
    engine::DestroyImmediate(gone->gameObject());
    skip->SetPaths(skip->Paths());
    EXPECT_EQ(skip->PathsPositions().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[PathFollower] "));
}

TEST_F(PathFollowerTest, ThePathPointsAreDrawnRedThenBlueBrighteningAlongEachPath) {
    PathFollower* f = Follower({Line(Vector3::zero, Vector3(1, 0, 0)), Line(Vector3(1, 0, 0), Vector3(2, 0, 0))});
    // The drawn lines are kept in a shared store, so it is emptied first to make the front line
    // belong to this call, and emptied again at the end to leave nothing for other tests.
    engine::DebugDraw::Clear();
    f->DrawPathPoints();
    const auto& lines = engine::DebugDraw::Lines();
    ASSERT_FALSE(lines.empty());
    // The front line belongs to the first sample of the first path, the dimmest red. The back line
    // belongs to the last sample of the second path, where blue has reached full strength.
    EXPECT_NEAR(lines.front().color.r, 0.2f, 1e-5f);
    EXPECT_EQ(lines.front().color.b, 0.0f);
    EXPECT_EQ(lines.back().color.r, 0.0f);
    EXPECT_NEAR(lines.back().color.b, 1.0f, 1e-5f);
    // A wire sphere of radius 0.2 round the first sample.
    EXPECT_NEAR(Vector3::Distance(lines.front().start, Vector3::zero), 0.2f, 1e-5f);
    engine::DebugDraw::Clear();
}

// The built path is not a child of the builder's object, so gathering the children cannot pick up
// the result as one of its own inputs.
struct PathBuilderTest : PathFollowerTest {
    GameObject* root = GameObject::Create("Builder");
    PathBuilder* builder = root->AddComponent<PathBuilder>();
    BezierPath* built = GameObject::Create("Built")->AddComponent<BezierPath>();

    // Returns a copy of the four points, so expected shapes can be written in terms of them. The
    // offset keeps the children apart, which shows from which child each stitched point came.
    std::vector<Vector3> Child(float offset) {
        auto* path = GameObject::Create("Child", root->transform())->AddComponent<BezierPath>();
        path->Curve().m_Points = {{offset, 0, 0}, {offset + 1, 1, 0}, {offset + 2, 2, 0}, {offset + 3, 0, 0}};
        return path->Curve().m_Points;
    }
};

TEST_F(PathBuilderTest, TwoAndThreeChildrenStitchIntoTheKnownShape) {
    builder->m_BuiltPath = built;
    const auto a = Child(0), b = Child(10);
    GameObject::Create("Empty", root->transform());
    builder->GetEveryChildrenPaths();
    ASSERT_EQ(builder->m_Paths.size(), 2u);
    ASSERT_TRUE(builder->BuildPath());
    // Eight points shrink to seven, two segments sharing the anchor a[3]. The start of b survives
    // only in the averaged control: (1, 1, 0) and (10, 0, 0) give (5.5, 0.5, 0). The last segment
    // takes b[2] for both of its controls.
    const std::vector<Vector3> two = {a[0], a[1], (a[1] + b[0]) / 2.0f, a[3], b[2], b[2], b[3]};
    EXPECT_EQ(built->Curve().Points(), two);

    const auto c = Child(20);
    // The list is gathered again because the third child was created after the first gathering.
    // The result has ten points, so the first two children are not listed twice.
    builder->GetEveryChildrenPaths();
    ASSERT_TRUE(builder->BuildPath());
    // A middle child keeps its own b[1], and its b[2] is averaged with the start of the next: (12,
    // 2, 0) and (20, 0, 0) give (16, 1, 0). Only the last child repeats its third point.
    const std::vector<Vector3> three = {a[0], a[1], (a[1] + b[0]) / 2.0f, a[3], b[1], (b[2] + c[0]) / 2.0f, b[3], c[2],
                                        c[2], c[3]};
    EXPECT_EQ(built->Curve().Points(), three);
}

TEST_F(PathBuilderTest, ATotalThatIsNoMultipleOfFourIsRefusedAndTheBuiltPathKept) {
    builder->m_BuiltPath = built;
    Child(0);
    auto* twoSegments = GameObject::Create("Child", root->transform())->AddComponent<BezierPath>();
    twoSegments->AddAnchorPoint(Vector3(5, 0, 0));  // 7 points
    builder->GetEveryChildrenPaths();
    const auto before = built->Curve().Points();
    engine::Log::Capture log;
    // The children bring 4 + 7 = 11 points, which four does not divide.
    EXPECT_FALSE(builder->BuildPath());
    EXPECT_EQ(built->Curve().Points(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[PathBuilder] "));
    // One child alone is too few.
    twoSegments->gameObject()->SetActive(false);
    builder->GetEveryChildrenPaths();
    EXPECT_FALSE(builder->BuildPath());
}

}  // namespace
