#pragma once
// Moves its object along an ordered list of bezier paths by travelled distance. A forward speed
// ramps towards a target speed; the distance picks a position between pre-sampled points of the
// paths; the rotation follows the current sample segment (Fake) or blends the previous and the
// current one (Real), with optional Euler axis locks at the values the object had when created.
//
// - Paths are sampled when the follower is created and on SetPaths; edits to a path afterwards
//   are not seen until the next SetPaths.
// - Beyond the end of an open last path the object stays at its end, and OnEndPathReached is
//   raised once (again only after the distance has gone back below the end). With several
//   paths the rotation past the total length stays at the last target, so a closed last path
//   is circled with a fixed rotation.
// - A point space <= 0 is an error and the follower stays where it is; missing paths and paths
//   without points are skipped with a warning.
#include <span>
#include <vector>

#include "Corvane/Modules/BezierCurve/BezierPath.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Corvane {

class PathFollower : public engine::Component {
public:
    enum class UpdateType { EveryFrame = 0, EveryPhysicsStep = 1, AfterEveryFrame = 2, ManualUpdate = 3 };
    enum class RotationType { Fake = 0, Real = 1 };

    engine::Event<> OnEndPathReached;

    std::vector<engine::Handle<BezierPath>> m_Paths;
    bool m_ActiveAtStart = true;
    float m_DistanceTravelled = 0.0f;
    float m_PointSpace = 0.5f;
    int m_BezierPathResolution = 20;
    UpdateType m_UpdateType = UpdateType::EveryFrame;
    RotationType m_RotationType = RotationType::Fake;
    float m_ForwardSpeed = 10.0f;
    float m_AccelerationSpeed = 5.0f;
    float m_DecelerationSpeed = 5.0f;
    float m_RotationSpeed = 10.0f;
    bool m_LockXRotation = false;
    bool m_LockYRotation = false;
    bool m_LockZRotation = false;
    bool m_NeedSelectedGizmos = true;
    bool m_ShowPathPoints = false;

    void VisitFields(engine::FieldVisitor& v);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void Active() { m_isActive = true; }
    void Stop() { m_isActive = false; }
    bool IsActive() const { return m_isActive; }

    const std::vector<engine::Handle<BezierPath>>& Paths() const { return m_Paths; }
    float DistanceTravelled() const { return m_DistanceTravelled; }
    float CurrentForwardSpeed() const { return m_currentForwardSpeed; }
    float PathLength() const { return m_pathLength; }
    const std::vector<std::vector<engine::Vector3>>& PathsPositions() const { return m_pathsPositions; }
    const std::vector<float>& PathsLength() const { return m_pathsLength; }
    const std::vector<float>& AdditionalPathsLength() const { return m_additionalPathsLength; }
    engine::Vector3 TargetPosition() const { return m_targetPosition; }
    engine::Quaternion TargetRotation() const { return m_targetRotation; }

    // Keeps the travelled distance: the object jumps to it on the new paths at its next step.
    void SetPaths(const std::vector<engine::Handle<BezierPath>>& paths);
    void SetForwardSpeed(float speed, bool instant = false);
    void SetAccelerationSpeed(float speed) { m_currentAccelerationSpeed = speed; }
    void SetDecelerationSpeed(float speed) { m_currentDecelerationSpeed = speed; }
    // Puts the object there at once: no smoothing, no axis locks.
    void SetDistanceTravelled(float distance);
    // Advances only when the update type is ManualUpdate.
    void ManualUpdate(float deltaTime);

    engine::Vector3 GetPositionAtDistance(float distance) const;
    engine::Quaternion GetRotationAtDistance(float distance) const;

    // The sampled points as wire spheres in the debug-draw list, red on even paths and blue on
    // odd ones, brighter towards each path's end. The frame draws them in debug builds when
    // m_ShowPathPoints is on and m_NeedSelectedGizmos off (no object is ever selected).
    void DrawPathPoints() const;

private:
    struct Bracket {
        int last = 0;
        int next = 0;
        float lastLength = 0.0f;
        float nextLength = 0.0f;
    };

    void InitializePath();
    std::vector<engine::Vector3> GetPathPositions(std::size_t index) const;
    void CustomUpdate(float deltaTime);
    // The path holding a distance and the distance along it.
    std::size_t PathAt(float& distance) const;
    float WrapOrClamp(std::size_t path, float distance) const;
    Bracket GetLastAndNextPathIndexAndLength(std::size_t path, float distance) const;
    engine::Vector3 GetPathPositionAtDistance(std::size_t path, float distance) const;
    engine::Quaternion GetPathRotationAtDistance(std::size_t path, float distance) const;
    void CheckEndReached();
    void DrawIfShown() const;

    // The live paths that were sampled, parallel to the sample lists.
    std::vector<engine::Handle<BezierPath>> m_sampledPaths;
    std::vector<std::vector<engine::Vector3>> m_pathsPositions;
    std::vector<float> m_pathsLength;
    std::vector<float> m_additionalPathsLength;
    float m_pathLength = 0.0f;
    bool m_isActive = false;
    float m_targetForwardSpeed = 0.0f;
    float m_currentForwardSpeed = 0.0f;
    float m_currentAccelerationSpeed = 0.0f;
    float m_currentDecelerationSpeed = 0.0f;
    engine::Vector3 m_targetPosition;
    engine::Quaternion m_targetRotation;
    engine::Vector3 m_lockRotation;
    bool m_endReached = false;
};

inline std::span<const engine::EnumName> EnumNames(PathFollower::UpdateType) {
    using T = PathFollower::UpdateType;
    static constexpr engine::EnumName names[] = {{"EveryFrame", T::EveryFrame},
                                                 {"EveryPhysicsStep", T::EveryPhysicsStep},
                                                 {"AfterEveryFrame", T::AfterEveryFrame},
                                                 {"ManualUpdate", T::ManualUpdate}};
    return names;
}

inline std::span<const engine::EnumName> EnumNames(PathFollower::RotationType) {
    using T = PathFollower::RotationType;
    static constexpr engine::EnumName names[] = {{"Fake", T::Fake}, {"Real", T::Real}};
    return names;
}

}  // namespace Corvane
