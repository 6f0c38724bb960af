/*
 * Turns a start and an end into rotations handed to a setter, by slerp between quaternions or by
 * summing Euler angles. Startup reads the getter and resolves the From and Relative flags, and
 * Settle picks the direction of travel; Apply relies on what they stored. Edit replaces an end
 * later and settles again when that moves the tween.
 */
#include "engine/tween/detail/RotationTweens.h"

#include <bit>

#include "engine/math/Mathf.h"

namespace engine::detail {
namespace {

// Brings an angle into the range from -180 up to 180 by whole turns: 340 becomes 520, repeats to
// 160 and ends as -20.
float WrapHalfTurn(float angle) {
    angle = Mathf::Repeat(angle + 180.0f, 360.0f) - 180.0f;
    return angle;
}

}  // namespace

// --- QuaternionTween

float QuaternionTween::Startup(std::uint32_t flags) {
    const Quaternion current = getter();
    if (flags & flag::FromValue) {
        start = (flags & flag::FromRelative) ? current * from : from;
        end = (flags & flag::Relative) ? current * given : given;
    } else if (flags & flag::From) {
        start = (flags & flag::Relative) ? current * given : given;
        end = current;
    } else {
        start = current;
        end = (flags & flag::Relative) ? current * given : given;
    }
    Settle();
    return Quaternion::Angle(start, end);
}

// Negating all four components keeps the rotation and changes only the path, so end may differ in
// sign from given.
void QuaternionTween::Settle() {
    // The shortest way: the end on the same hemisphere as the start.
    if (Quaternion::Dot(start, end) < 0.0f) end = Quaternion(-end.x, -end.y, -end.z, -end.w);
}

void QuaternionTween::Apply(float eased, int, std::uint32_t) {
    setter(eased == 1.0f ? end : Quaternion::SlerpUnclamped(start, end, eased));
}

bool QuaternionTween::Edit(ValueEdit edit, const void* value, std::type_index type, std::uint32_t flags) {
    if (type != std::type_index(typeid(Quaternion))) return false;
    const Quaternion& q = *static_cast<const Quaternion*>(value);
    switch (edit) {
        case ValueEdit::Start:
            start = q;
            if (!(flags & flag::StartupDone)) end = (flags & flag::Relative) ? q * given : given;
            break;
        case ValueEdit::End:
            given = end = q;
            // Before startup only given matters, since Startup derives the end from it; afterwards
            // q is taken as the absolute end, even for a relative tween.
            if (!(flags & flag::StartupDone)) return true;
            break;
        case ValueEdit::EndSnap:
            given = end = q;
            start = getter();
            break;
        case ValueEdit::FromValue: from = q; return true;
    }
    Settle();
    return true;
}

// --- EulerTween

float EulerTween::Startup(std::uint32_t flags) {
    const Quaternion current = getter();
    startRotation = current;
    last = Quaternion::identity;
    if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd || (flags & flag::Blendable)) {
        // A turn by the given angles, from no turn.
        start = Vector3::zero;
        // Settle is skipped here, so the angles are not wrapped: 720 stays two full turns.
        change = end;
        return change.magnitude();
    }
    const Vector3 euler = current.eulerAngles();
    if (flags & flag::FromValue) {
        start = (flags & flag::FromRelative) ? euler + from : from;
        if (flags & flag::Relative) end = euler + end;
    } else if (flags & flag::From) {
        // The start must take the angles out of end before the next line overwrites it.
        start = (flags & flag::Relative) ? euler + end : end;
        end = euler;
    } else {
        start = euler;
        if (flags & flag::Relative) end = euler + end;
    }
    Settle(flags);
    return change.magnitude();
}

void EulerTween::Settle(std::uint32_t flags) {
    change = end - start;
    // Relative rotations turn by exactly what was asked, however far.
    if (mode == RotateMode::Fast && !(flags & flag::Relative)) {
        // Only change is wrapped, end keeps its value: from 10 to 350, change goes from 340 to -20
        // and the tween finishes at -10, the same orientation as 350.
        change = Vector3(WrapHalfTurn(change.x), WrapHalfTurn(change.y), WrapHalfTurn(change.z));
    }
}

Quaternion EulerTween::Shared::Euler(Vector3 angles) {
    // Bit for bit, so that -0 and +0 (which may round differently downstream) stay apart.
    const std::array<std::uint32_t, 3> bits = {std::bit_cast<std::uint32_t>(angles.x),
                                               std::bit_cast<std::uint32_t>(angles.y),
                                               std::bit_cast<std::uint32_t>(angles.z)};
    // The valid check covers the first call: the stored bits begin as zeros and would match angles
    // of +0 before a rotation was built.
    if (!valid || bits != angleBits) {
        rotation = Quaternion::Euler(angles);
        angleBits = bits;
        valid = true;
    }
    return rotation;
}

void EulerTween::Apply(float eased, int loop, std::uint32_t flags, Shared& shared) {
    // Later loops carry on where the last one ended: loop 2 at 0.5 with a change of 90 gives 225
    // degrees past the start.
    const float k = loop ? static_cast<float>(loop) + eased : eased;
    const Vector3 angles = start + change * k;
    if (flags & flag::Blendable) {
        // Only the turn since the last update is applied, so other rotations combine with it.
        const Quaternion now = shared.Euler(angles);
        const Quaternion previous = last;
        last = now;
        const Quaternion current = getter();
        // The step since the last update goes on the right for local axes and on the left for
        // world axes; from 30 to 45 degrees about one axis, it is a turn of 15.
        if (mode == RotateMode::LocalAxisAdd) {
            setter(current * (Quaternion::Inverse(previous) * now));
        } else {
            setter(now * Quaternion::Inverse(previous) * current);
        }
        return;
    }
    switch (mode) {
        case RotateMode::WorldAxisAdd: setter(shared.Euler(angles) * startRotation); break;
        case RotateMode::LocalAxisAdd: setter(startRotation * shared.Euler(angles)); break;
        default: setter(shared.Euler(angles)); break;
    }
}

bool EulerTween::Edit(ValueEdit edit, const void* value, std::type_index type, std::uint32_t flags) {
    const Edited e = EditValues(
        edit, value, type, flags, start, end, &from, [](Vector3 a, Vector3 b) { return a + b; },
        [this] {
            startRotation = getter();
            return startRotation.eulerAngles();
        });
    if (e == Edited::Moved) {
        // The axis-add modes in Apply compose onto startRotation, so it has to follow an edited
        // start.
        if (edit == ValueEdit::Start) startRotation = Quaternion::Euler(start);
        Settle(flags);
    }
    return e != Edited::No;
}

}  // namespace engine::detail
