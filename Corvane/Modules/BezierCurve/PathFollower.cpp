/*
 * Turns each path into a list of samples once, then moves the object by looking a travelled
 * distance up in those lists. Each step ramps the speed, adds to the distance, finds the path and
 * the two samples around it, and interpolates position and rotation. The sample lists, the path
 * lengths and the running totals are parallel to m_sampledPaths, and InitializePath rebuilds them
 * together. Nothing limits the stored distance itself; lookups clamp or wrap their own copy.
 */
#include "Corvane/Modules/BezierCurve/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Core/NumberExtensions.h"
#include "engine/core/BuildFlags.h"
#include "engine/core/FloatToInt.h"
#include "engine/debugdraw/DebugDraw.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Corvane {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kEndPointTolerance = 0.00001f;
constexpr float kGizmoRadius = 0.2f;

// Three axis circles: what a wire sphere gizmo shows.
void DrawWireSphere(Vector3 centre, float radius, engine::Color color) {
    // Thirteen angles give twelve lines per circle; the first angle only sets the starting point,
    // and the last one returns to it and closes the circle.
    constexpr int kSegments = 12;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 previous;
        for (int k = 0; k <= kSegments; ++k) {
            const float a = static_cast<float>(k) / kSegments * 2.0f * Mathf::PI;
            const float c = Mathf::Cos(a) * radius, s = Mathf::Sin(a) * radius;
            const Vector3 offset = axis == 0 ? Vector3(0, c, s) : axis == 1 ? Vector3(c, 0, s) : Vector3(c, s, 0);
            const Vector3 point = centre + offset;
            if (k > 0) engine::DebugDraw::Line(previous, point, color);
            previous = point;
        }
    }
}

// Sums straight chords, not the true curve length; zero or one point gives 0.
float PolylineLength(const std::vector<Vector3>& points) {
    float length = 0.0f;
    for (std::size_t k = 1; k < points.size(); ++k) length += Vector3::Distance(points[k - 1], points[k]);
    return length;
}

}  // namespace

// Only settings and the travelled distance are visited. Samples, current speed and the active flag
// are runtime state that starts afresh, with Awake and Start filling in what they need.
void PathFollower::VisitFields(engine::FieldVisitor& v) {
    v("m_Paths", m_Paths);
    v("m_ActiveAtStart", m_ActiveAtStart);
    v("m_DistanceTravelled", m_DistanceTravelled);
    v("m_PointSpace", m_PointSpace);
    v("m_BezierPathResolution", m_BezierPathResolution);
    v("m_UpdateType", m_UpdateType);
    v("m_RotationType", m_RotationType);
    v("m_ForwardSpeed", m_ForwardSpeed);
    v("m_AccelerationSpeed", m_AccelerationSpeed);
    v("m_DecelerationSpeed", m_DecelerationSpeed);
    v("m_RotationSpeed", m_RotationSpeed);
    v("m_LockXRotation", m_LockXRotation);
    v("m_LockYRotation", m_LockYRotation);
    v("m_LockZRotation", m_LockZRotation);
    v("m_NeedSelectedGizmos", m_NeedSelectedGizmos);
    v("m_ShowPathPoints", m_ShowPathPoints);
}

// The speed settings are copied into working values here, so later writes to m_ForwardSpeed,
// m_AccelerationSpeed or m_DecelerationSpeed have no effect on a running follower; the setters
// change the copies. The current speed is left at 0, so the object starts from rest and ramps up.
void PathFollower::Awake() {
    m_lockRotation = transform()->eulerAngles();
    m_targetPosition = transform()->position();
    m_targetRotation = transform()->rotation();
    InitializePath();
    m_targetForwardSpeed = m_ForwardSpeed;
    m_currentAccelerationSpeed = m_AccelerationSpeed;
    m_currentDecelerationSpeed = m_DecelerationSpeed;
}

void PathFollower::Start() {
    if (m_ActiveAtStart) Active();
}

// The three engine callbacks and ManualUpdate each test m_UpdateType, so a given type advances the
// distance from one place only. Drawing happens here whatever the type, even while the follower is
// stopped.
void PathFollower::Update() {
    if (m_UpdateType == UpdateType::EveryFrame) CustomUpdate(engine::Time::deltaTime());
    DrawIfShown();
}

void PathFollower::FixedUpdate() {
    if (m_UpdateType == UpdateType::EveryPhysicsStep) CustomUpdate(engine::Time::fixedDeltaTime());
}

void PathFollower::LateUpdate() {
    if (m_UpdateType == UpdateType::AfterEveryFrame) CustomUpdate(engine::Time::deltaTime());
}

void PathFollower::ManualUpdate(float deltaTime) {
    if (m_UpdateType == UpdateType::ManualUpdate) CustomUpdate(deltaTime);
}

void PathFollower::SetPaths(const std::vector<engine::Handle<BezierPath>>& paths) {
    m_Paths = paths;
    InitializePath();
}

void PathFollower::SetForwardSpeed(float speed, bool instant) {
    m_targetForwardSpeed = speed;
    if (instant) m_currentForwardSpeed = speed;
}

// The distance is kept even when nothing is sampled, so a later SetPaths picks it up. The end
// event is not raised here but by the next active step.
void PathFollower::SetDistanceTravelled(float distance) {
    m_DistanceTravelled = distance;
    if (m_pathsPositions.empty()) return;
    m_targetPosition = GetPositionAtDistance(distance);
    m_targetRotation = GetRotationAtDistance(distance);
    transform()->SetPositionAndRotation(m_targetPosition, m_targetRotation);
}

void PathFollower::InitializePath() {
    m_sampledPaths.clear();
    m_pathsPositions.clear();
    m_pathsLength.clear();
    m_additionalPathsLength.clear();
    m_pathLength = 0.0f;
    // Written as a negated comparison so that NaN is refused as well as zero and negatives;
    // infinity needs the second test. The lists are already empty by now, which is what makes the
    // later lookups fall back to the object's own position.
    if (!(m_PointSpace > 0.0f) || !std::isfinite(m_PointSpace)) {
        if (!m_Paths.empty())
            Debug::LogErrorCat("[PathFollower] The point space must be positive (it is ", m_PointSpace,
                               "); the follower stays where it is");
        return;
    }
    for (const auto& handle : m_Paths) {
        const BezierPath* path = handle.Get();
        if (!path || path->Curve().NumPoints() == 0) {
            Debug::LogWarning("[PathFollower] A path of the list is missing or has no points; it is skipped", this);
            continue;
        }
        m_sampledPaths.push_back(handle);
    }
    // A second pass is needed because GetPathPositions looks at the following sampled path, so the
    // filtered list must be complete first. Lengths 10 and 5 give running totals 10 and 15.
    for (std::size_t i = 0; i < m_sampledPaths.size(); ++i) {
        std::vector<Vector3> positions = GetPathPositions(i);
        const float length = PolylineLength(positions);
        m_pathsPositions.push_back(std::move(positions));
        m_pathsLength.push_back(length);
        m_additionalPathsLength.push_back(m_pathLength + length);
        m_pathLength += length;
    }
}

// Appends an end point the even spacing may have missed. A path followed by another ends at that
// one's first point, so the gap between them becomes a straight chord that counts as part of the
// earlier path's length. The tolerance avoids a near-zero final segment, and the result holds at
// least one point.
std::vector<Vector3> PathFollower::GetPathPositions(std::size_t index) const {
    const BezierPath& path = *m_sampledPaths[index];
    std::vector<Vector3> samples =
        path.CalculateEvenlySpacedPoints(m_PointSpace, static_cast<float>(m_BezierPathResolution));
    Vector3 end;
    if (index + 1 < m_sampledPaths.size())
        end = m_sampledPaths[index + 1]->GetPointPosition(0);
    else if (path.Curve().IsClosed())
        end = path.GetPointPosition(0);
    else
        end = path.GetPointPosition(path.Curve().NumPoints() - 1);
    if (samples.empty() || Vector3::Distance(end, samples.back()) > kEndPointTolerance) samples.push_back(end);
    return samples;
}

void PathFollower::CustomUpdate(float deltaTime) {
    if (!m_isActive || m_pathsPositions.empty()) return;
    // Min and Max stop the ramp exactly on the target. From 0 towards 10 at an acceleration of 5,
    // steps of 0.1 s add 0.5 each and the target is reached after two seconds.
    if (m_currentForwardSpeed < m_targetForwardSpeed) {
        m_currentForwardSpeed =
            Mathf::Min(m_currentForwardSpeed + m_currentAccelerationSpeed * deltaTime, m_targetForwardSpeed);
    } else if (m_currentForwardSpeed > m_targetForwardSpeed) {
        m_currentForwardSpeed =
            Mathf::Max(m_currentForwardSpeed - m_currentDecelerationSpeed * deltaTime, m_targetForwardSpeed);
    }
    m_DistanceTravelled += m_currentForwardSpeed * deltaTime;
    m_targetPosition = GetPositionAtDistance(m_DistanceTravelled);

    // Locks replace single Euler angles before smoothing, so the object turns towards the locked
    // orientation. The factor is a share of the remaining turn: speed 10 with a step of 0.02 s
    // covers 0.2 of it.
    Vector3 euler = GetRotationAtDistance(m_DistanceTravelled).eulerAngles();
    if (m_LockXRotation) euler.x = m_lockRotation.x;
    if (m_LockYRotation) euler.y = m_lockRotation.y;
    if (m_LockZRotation) euler.z = m_lockRotation.z;
    m_targetRotation =
        Quaternion::Slerp(transform()->rotation(), Quaternion::Euler(euler), m_RotationSpeed * deltaTime);

    transform()->SetPositionAndRotation(m_targetPosition, m_targetRotation);
    // Runs after the object has moved, so listeners find it already at its end position.
    CheckEndReached();
}

// Relies on CustomUpdate having checked that samples exist. A closed last path never raises the
// event. Since the distance keeps growing past the end, re-arming means undoing the overshoot:
// with a total of 15 and a distance of 18, it must drop below 15.
void PathFollower::CheckEndReached() {
    const BezierPath* last = m_sampledPaths.back().Get();
    if (!last || last->Curve().IsClosed()) return;
    const bool reached = m_DistanceTravelled >= m_pathLength;
    if (reached && !m_endReached) {
        // Set before the call, so a listener that advances the follower again does not raise the
        // event twice.
        m_endReached = true;
        OnEndPathReached.Invoke();
    } else if (!reached) {
        m_endReached = false;
    }
}

// Rewrites distance to be local to the returned path. With totals 10 and 15, 12 becomes path 1 at
// 2, and exactly 10 is already path 1 at 0. Beyond the total the last path is chosen with the
// excess kept: 18 gives 8, which WrapOrClamp then limits. A single path gets its distance back
// untouched, negatives included.
std::size_t PathFollower::PathAt(float& distance) const {
    if (m_pathsPositions.size() == 1) return 0;
    if (distance < 0.0f) distance = 0.0f;
    std::size_t index = m_additionalPathsLength.size() - 1;
    for (std::size_t i = 0; i < m_additionalPathsLength.size(); ++i) {
        if (distance < m_additionalPathsLength[i]) {
            index = i;
            break;
        }
    }
    if (index > 0) distance -= m_additionalPathsLength[index - 1];
    return index;
}

Vector3 PathFollower::GetPositionAtDistance(float distance) const {
    if (m_pathsPositions.empty()) return transform()->position();
    const std::size_t path = PathAt(distance);
    return GetPathPositionAtDistance(path, distance);
}

Quaternion PathFollower::GetRotationAtDistance(float distance) const {
    if (m_pathsPositions.empty()) return m_targetRotation;
    // m_targetRotation is the result of the latest step, so returning it holds the object's
    // orientation.
    if (m_pathsPositions.size() > 1 && m_additionalPathsLength.back() < distance) return m_targetRotation;
    const std::size_t path = PathAt(distance);
    return GetPathRotationAtDistance(path, distance);
}

// On a closed path of length 10, 23 becomes 3. Truncation keeps the sign of the remainder, so a
// negative distance ends at 0, the start, on closed and open paths alike.
float PathFollower::WrapOrClamp(std::size_t path, float distance) const {
    const float length = m_pathsLength[path];
    const BezierPath* bezier = m_sampledPaths[path].Get();
    if (bezier && bezier->Curve().IsClosed()) {
        if (length > 0.0f)
            distance = distance - std::trunc(distance / length) * length;
        else
            distance = 0.0f;
    } else {
        distance = Mathf::Clamp(distance, 0.0f, length);
    }
    return distance < 0.0f ? 0.0f : distance;
}

// Finds the samples around a distance by division instead of a search, which relies on
// m_PointSpace still being the value used for sampling; after changing it, call SetPaths. With a
// spacing of 0.5 and a length of 1.2, distance 1.1 gives samples 2 and 3 at lengths 1.0 and 1.2,
// the latter taken from the path length because the final segment may be shorter or longer.
PathFollower::Bracket PathFollower::GetLastAndNextPathIndexAndLength(std::size_t path, float distance) const {
    const int count = static_cast<int>(m_pathsPositions[path].size());
    Bracket b;
    // The lower index stays below the final sample: a gap to the next path makes the final chord
    // longer than the point space, and the distance would then index past the samples.
    b.last = Mathf::Clamp(engine::FloatToInt(distance / m_PointSpace), 0, Mathf::Max(count - 2, 0));
    b.next = Mathf::Clamp(b.last + 1, 0, count - 1);
    b.lastLength = static_cast<float>(b.last) * m_PointSpace;
    b.nextLength = b.next == count - 1 ? m_pathsLength[path] : static_cast<float>(b.next) * m_PointSpace;
    return b;
}

Vector3 PathFollower::GetPathPositionAtDistance(std::size_t path, float distance) const {
    distance = WrapOrClamp(path, distance);
    const Bracket b = GetLastAndNextPathIndexAndLength(path, distance);
    // Equal lengths occur when a path has a single sample; the test avoids a remap over an empty
    // range.
    const float t = b.lastLength == b.nextLength
                        ? 0.0f
                        : Mathf::Clamp01(NumberExtensions::Remap(distance, b.lastLength, b.nextLength, 0.0f, 1.0f));
    const std::vector<Vector3>& samples = m_pathsPositions[path];
    return Vector3::Lerp(samples[static_cast<std::size_t>(b.last)], samples[static_cast<std::size_t>(b.next)], t);
}

Quaternion PathFollower::GetPathRotationAtDistance(std::size_t path, float distance) const {
    distance = WrapOrClamp(path, distance);
    const Bracket b = GetLastAndNextPathIndexAndLength(path, distance);
    const std::vector<Vector3>& samples = m_pathsPositions[path];
    const auto at = [&samples](int i) { return samples[static_cast<std::size_t>(i)]; };
    const int count = static_cast<int>(samples.size());
    switch (m_RotationType) {
        case RotationType::Fake: return Quaternion::LookRotation(at(b.next) - at(b.last), Vector3::up);
        case RotationType::Real: {
            // Real turns from the previous segment's direction to the current one's, reaching the
            // latter just as the next segment takes over, so there is no jump at samples. In the
            // first segment both directions are the same.
            const int previous = Mathf::Clamp(b.last - 1, 0, count - 1);
            const Quaternion q1 =
                Quaternion::LookRotation(at(Mathf::Min(previous + 1, count - 1)) - at(previous), Vector3::up);
            const Quaternion q2 = Quaternion::LookRotation(at(b.next) - at(b.last), Vector3::up);
            const float t =
                b.lastLength == b.nextLength
                    ? 0.0f
                    : Mathf::Clamp01(NumberExtensions::Remap(distance, b.lastLength, b.nextLength, 0.0f, 1.0f));
            return Quaternion::Slerp(q1, q2, t);
        }
    }
    return Quaternion::identity;
}

void PathFollower::DrawIfShown() const {
    if constexpr (engine::build::kDebug) {
        if (m_ShowPathPoints && !m_NeedSelectedGizmos) DrawPathPoints();
    }
}

// Samples m_Paths afresh on each call, so it shows path edits the follower has not picked up, and
// omits the end points added for travel.
void PathFollower::DrawPathPoints() const {
    if (!(m_PointSpace > 0.0f) || !std::isfinite(m_PointSpace)) return;
    for (std::size_t i = 0; i < m_Paths.size(); ++i) {
        const BezierPath* path = m_Paths[i].Get();
        if (!path || path->Curve().NumPoints() == 0) continue;
        const std::vector<Vector3> samples =
            path->CalculateEvenlySpacedPoints(m_PointSpace, static_cast<float>(m_BezierPathResolution));
        const float last = static_cast<float>(samples.size()) - 1.0f;
        for (std::size_t j = 0; j < samples.size(); ++j) {
            // Five samples run from 0.2 to 1, the middle one at 0.6; a lone sample gets full
            // brightness.
            const float v = last > 0.0f ? NumberExtensions::Remap(static_cast<float>(j), 0.0f, last, 0.2f, 1.0f) : 1.0f;
            const engine::Color color = i % 2 == 0 ? engine::Color(v, 0, 0, 1) : engine::Color(0, 0, v, 1);
            DrawWireSphere(samples[j], kGizmoRadius, color);
        }
    }
}

}  // namespace Corvane
