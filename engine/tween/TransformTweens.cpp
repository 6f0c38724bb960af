// The getters and setters below hold the raw transform: the tween targets it, and the manager
// checks the target is alive before every call into them.
#include "engine/tween/TransformTweens.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine::Tweens {
namespace {

// The shared guard of the functions below: a null transform is logged under the caller's name, and
// the caller returns a default Tween instead of creating one. It must run before the accessors are
// used, since they dereference t unchecked.
bool Missing(const Transform* t, const char* what) {
    if (t) return false;
    Log::Error(std::string("[Tween] ") + what + ": no transform");
    return true;
}

TweenManager& M() { return TweenManager::Main(); }

// This and the three helpers below pair a getter with its matching setter, so a tween reads and
// writes the same property in the same space.
auto Position(Transform* t) {
    return std::make_pair([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); });
}
auto LocalPosition(Transform* t) {
    return std::make_pair([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); });
}
auto LocalScale(Transform* t) {
    return std::make_pair([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); });
}
// Gives rotation as three angles, because punches and shakes add Vector3 offsets and can't work on
// a quaternion.
auto LocalEuler(Transform* t) {
    return std::make_pair([t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); });
}

// Common path of the move and scale tweens. With None the tween drives the whole vector; with an
// axis it goes through ToAxis, which is told the one component to drive.
template <class Pair>
Tween VectorTo(Transform* t, Pair accessors, Vector3 end, float duration, bool snapping, AxisConstraint axis) {
    Tween tween = axis == AxisConstraint::None ? M().To(accessors.first, accessors.second, end, duration)
                                               : M().ToAxis(accessors.first, accessors.second, end, duration, axis);
    // The target has to be set here: the accessors only capture a raw pointer, and without a
    // target the manager would have nothing to check before calling them.
    return tween.SetTarget(t).SetSnapping(snapping);
}

// Puts a single number into the component that the axis tween uses: 5 on Y gives (0, 5, 0).
// Callers pass the same axis here and to VectorTo, otherwise the end value would sit in a
// component that isn't driven. The default case serves Z; None is not a meaningful input.
Vector3 OnAxis(float value, AxisConstraint axis) {
    switch (axis) {
        case AxisConstraint::X: return Vector3(value, 0.0f, 0.0f);
        case AxisConstraint::Y: return Vector3(0.0f, value, 0.0f);
        default: return Vector3(0.0f, 0.0f, value);
    }
}

}  // namespace

// The end is in world space, as are those of MoveX, MoveY and MoveZ; the LocalMove group takes its
// ends relative to the parent.
Tween Move(Transform* t, Vector3 end, float duration, bool snapping) {
    if (Missing(t, "Move")) return {};
    return VectorTo(t, Position(t), end, duration, snapping, AxisConstraint::None);
}
Tween MoveX(Transform* t, float end, float duration, bool snapping) {
    if (Missing(t, "MoveX")) return {};
    return VectorTo(t, Position(t), OnAxis(end, AxisConstraint::X), duration, snapping, AxisConstraint::X);
}
Tween MoveY(Transform* t, float end, float duration, bool snapping) {
    if (Missing(t, "MoveY")) return {};
    return VectorTo(t, Position(t), OnAxis(end, AxisConstraint::Y), duration, snapping, AxisConstraint::Y);
}
Tween MoveZ(Transform* t, float end, float duration, bool snapping) {
    if (Missing(t, "MoveZ")) return {};
    return VectorTo(t, Position(t), OnAxis(end, AxisConstraint::Z), duration, snapping, AxisConstraint::Z);
}
Tween LocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
    if (Missing(t, "LocalMove")) return {};
    return VectorTo(t, LocalPosition(t), end, duration, snapping, AxisConstraint::None);
}
Tween LocalMoveX(Transform* t, float end, float duration, bool snapping) {
    if (Missing(t, "LocalMoveX")) return {};
    return VectorTo(t, LocalPosition(t), OnAxis(end, AxisConstraint::X), duration, snapping, AxisConstraint::X);
}
Tween LocalMoveY(Transform* t, float end, float duration, bool snapping) {
    if (Missing(t, "LocalMoveY")) return {};
    return VectorTo(t, LocalPosition(t), OnAxis(end, AxisConstraint::Y), duration, snapping, AxisConstraint::Y);
}
Tween LocalMoveZ(Transform* t, float end, float duration, bool snapping) {
    if (Missing(t, "LocalMoveZ")) return {};
    return VectorTo(t, LocalPosition(t), OnAxis(end, AxisConstraint::Z), duration, snapping, AxisConstraint::Z);
}

// The world-space jump; LocalJump differs only in its accessors. Both hand jumpPower and count to
// the manager unchanged, so no range is enforced here.
Tween Jump(Transform* t, Vector3 end, float jumpPower, int count, float duration, bool snapping) {
    if (Missing(t, "Jump")) return {};
    auto [get, set] = Position(t);
    return M().Jump(get, set, end, jumpPower, count, duration).SetTarget(t).SetSnapping(snapping);
}
Tween LocalJump(Transform* t, Vector3 end, float jumpPower, int count, float duration, bool snapping) {
    if (Missing(t, "LocalJump")) return {};
    auto [get, set] = LocalPosition(t);
    return M().Jump(get, set, end, jumpPower, count, duration).SetTarget(t).SetSnapping(snapping);
}

// The end is given in Euler angles but the rotation is read and written as a quaternion; mode goes
// along to tell the manager how to turn towards those angles.
Tween Rotate(Transform* t, Vector3 end, float duration, RotateMode mode) {
    if (Missing(t, "Rotate")) return {};
    return M()
        .ToEuler([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration, mode)
        .SetTarget(t);
}
Tween LocalRotate(Transform* t, Vector3 end, float duration, RotateMode mode) {
    if (Missing(t, "LocalRotate")) return {};
    return M()
        .ToEuler([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, end, duration, mode)
        .SetTarget(t);
}
// Takes a finished orientation, so there is no RotateMode to choose, unlike Rotate.
Tween RotateQuaternion(Transform* t, Quaternion end, float duration) {
    if (Missing(t, "RotateQuaternion")) return {};
    return M().To([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration).SetTarget(t);
}
Tween LocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
    if (Missing(t, "LocalRotateQuaternion")) return {};
    return M()
        .To([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, end, duration)
        .SetTarget(t);
}
// The end rotation is worked out once, from the position at the time of the call. A transform that
// moves during the tween, or a point that moves, is not followed.
Tween LookAt(Transform* t, Vector3 towards, float duration, Vector3 up) {
    if (Missing(t, "LookAt")) return {};
    const Vector3 direction = towards - t->position();
    // When the point lies exactly on the transform there is no direction to look in, so the
    // current rotation becomes the end. From (1, 0, 0) towards (1, 0, 4) the direction is (0, 0,
    // 4).
    const Quaternion end = direction.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(direction, up) : t->rotation();
    return RotateQuaternion(t, end, duration);
}

// Scale tweens always pass false for snapping, so a caller has to ask for it on the returned
// tween.
Tween Scale(Transform* t, Vector3 end, float duration) {
    if (Missing(t, "Scale")) return {};
    return VectorTo(t, LocalScale(t), end, duration, false, AxisConstraint::None);
}
// Uniform scale: 2 becomes (2, 2, 2). The null check is left to the vector overload.
Tween Scale(Transform* t, float end, float duration) { return Scale(t, Vector3(end, end, end), duration); }
Tween ScaleX(Transform* t, float end, float duration) {
    if (Missing(t, "ScaleX")) return {};
    return VectorTo(t, LocalScale(t), OnAxis(end, AxisConstraint::X), duration, false, AxisConstraint::X);
}
Tween ScaleY(Transform* t, float end, float duration) {
    if (Missing(t, "ScaleY")) return {};
    return VectorTo(t, LocalScale(t), OnAxis(end, AxisConstraint::Y), duration, false, AxisConstraint::Y);
}
Tween ScaleZ(Transform* t, float end, float duration) {
    if (Missing(t, "ScaleZ")) return {};
    return VectorTo(t, LocalScale(t), OnAxis(end, AxisConstraint::Z), duration, false, AxisConstraint::Z);
}

// Works on the local position, so the punch vector is read in the parent's space. It is an offset
// from the start value, not a destination, and the last swing returns to that start.
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
    if (Missing(t, "PunchPosition")) return {};
    auto [get, set] = LocalPosition(t);
    return M().Punch(get, set, punch, duration, vibrato, elasticity).SetTarget(t).SetSnapping(snapping);
}
// The punch is in degrees per axis, added to the local Euler angles.
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (Missing(t, "PunchRotation")) return {};
    auto [get, set] = LocalEuler(t);
    return M().Punch(get, set, punch, duration, vibrato, elasticity).SetTarget(t);
}
// The punch is added to the scale, not multiplied: a punch of (0.5, 0.5, 0.5) on a scale of 1
// first swings to 1.5.
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (Missing(t, "PunchScale")) return {};
    auto [get, set] = LocalScale(t);
    return M().Punch(get, set, punch, duration, vibrato, elasticity).SetTarget(t);
}

// The strength is a reach per axis in the parent's space. A z of exactly 0 keeps the shake in the
// XY plane.
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    if (Missing(t, "ShakePosition")) return {};
    auto [get, set] = LocalPosition(t);
    return M().Shake(get, set, duration, strength, vibrato, randomness, fadeOut).SetTarget(t).SetSnapping(snapping);
}
// One number becomes the same strength on all three axes, so any value but 0 also shakes along z.
// For a flat shake, call the vector overload with z = 0.
Tween ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    return ShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping, fadeOut);
}
// The strength is in degrees per axis on the local Euler angles, so a z of 0 leaves out the turn
// around z.
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    if (Missing(t, "ShakeRotation")) return {};
    auto [get, set] = LocalEuler(t);
    return M().Shake(get, set, duration, strength, vibrato, randomness, fadeOut).SetTarget(t);
}
Tween ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeRotation(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
// Offsets are added to the local scale, so a strength larger than the scale itself can push an
// axis below zero.
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    if (Missing(t, "ShakeScale")) return {};
    auto [get, set] = LocalScale(t);
    return M().Shake(get, set, duration, strength, vibrato, randomness, fadeOut).SetTarget(t);
}
Tween ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

// The last argument is the setter the path uses for orientation. It writes the world rotation to
// match the world-space points; LocalPath pairs local points with the local rotation, and mixing
// the two would turn a child of a rotated parent the wrong way.
Tween Path(Transform* t, std::vector<Vector3> points, float duration, const PathOptions& options) {
    if (Missing(t, "Path")) return {};
    auto [get, set] = Position(t);
    return M()
        .Path(get, set, std::move(points), duration, options, [t](Quaternion q) { t->SetRotation(q); })
        .SetTarget(t);
}
Tween LocalPath(Transform* t, std::vector<Vector3> points, float duration, const PathOptions& options) {
    if (Missing(t, "LocalPath")) return {};
    auto [get, set] = LocalPosition(t);
    return M()
        .Path(get, set, std::move(points), duration, options, [t](Quaternion q) { t->SetLocalRotation(q); })
        .SetTarget(t);
}

// The vector is a distance to travel, so the tween must be made relative; without SetRelative it
// would be taken as the end position. SetBlendable then marks it to share the property with other
// tweens.
Tween BlendableMoveBy(Transform* t, Vector3 by, float duration, bool snapping) {
    if (Missing(t, "BlendableMoveBy")) return {};
    return VectorTo(t, Position(t), by, duration, snapping, AxisConstraint::None).SetRelative().SetBlendable();
}
Tween BlendableLocalMoveBy(Transform* t, Vector3 by, float duration, bool snapping) {
    if (Missing(t, "BlendableLocalMoveBy")) return {};
    return VectorTo(t, LocalPosition(t), by, duration, snapping, AxisConstraint::None).SetRelative().SetBlendable();
}
// SetRelative isn't called here, unlike in the move and scale versions, because the mode chosen
// below already makes the angles an added turn.
Tween BlendableRotateBy(Transform* t, Vector3 by, float duration, RotateMode mode) {
    if (Missing(t, "BlendableRotateBy")) return {};
    // Only WorldAxisAdd is kept. Any other mode becomes LocalAxisAdd, so a mode that would read
    // the angles as a final orientation can't reach the manager.
    const RotateMode axes = mode == RotateMode::WorldAxisAdd ? RotateMode::WorldAxisAdd : RotateMode::LocalAxisAdd;
    return M()
        .ToEuler([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, by, duration, axes)
        .SetTarget(t)
        .SetBlendable();
}
// Uses the same choice of mode as BlendableRotateBy, on the local rotation.
Tween BlendableLocalRotateBy(Transform* t, Vector3 by, float duration, RotateMode mode) {
    if (Missing(t, "BlendableLocalRotateBy")) return {};
    const RotateMode axes = mode == RotateMode::WorldAxisAdd ? RotateMode::WorldAxisAdd : RotateMode::LocalAxisAdd;
    return M()
        .ToEuler([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, by, duration, axes)
        .SetTarget(t)
        .SetBlendable();
}
// The amount is added per axis: by (1, 0, 0) on a scale of (2, 2, 2) leads to (3, 2, 2).
Tween BlendableScaleBy(Transform* t, Vector3 by, float duration) {
    if (Missing(t, "BlendableScaleBy")) return {};
    return VectorTo(t, LocalScale(t), by, duration, false, AxisConstraint::None).SetRelative().SetBlendable();
}

}  // namespace engine::Tweens
