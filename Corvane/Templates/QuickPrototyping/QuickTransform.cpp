/*
 * Supplies the steps that let one axis of a transform's value change alone. Read fetches the whole
 * value, With returns a copy with one axis replaced, and Write hands the whole value back to the
 * transform. Rotations are held as quaternions, so their Read and Write convert to and from Euler
 * angles.
 */
#include "Corvane/Templates/QuickPrototyping/QuickTransform.h"

#include "Corvane/Modules/Core/VectorExtensions.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::QuickKiln::detail {

using engine::Vector2;
using engine::Vector3;

Vector3 Vector3Axes::With(const Vector3& v, int axis, float value) {
    switch (axis) {
        case 0: return VectorExtensions::SetX(v, value);
        case 1: return VectorExtensions::SetY(v, value);
        // Axes 0 and 1 are handled above, so 2 and anything else lands on z; the wrappers use 0 to
        // 2.
        default: return VectorExtensions::SetZ(v, value);
    }
}

Vector2 AnchoredPositionAccess::With(const Vector2& v, int axis, float value) {
    return axis == 0 ? VectorExtensions::SetX(v, value) : VectorExtensions::SetY(v, value);
}

Vector3 LocalPositionAccess::Read(Target t) { return t->localPosition(); }
void LocalPositionAccess::Write(Target t, Vector3 v) { t->SetLocalPosition(v); }

Vector3 PositionAccess::Read(Target t) { return t->position(); }
void PositionAccess::Write(Target t, Vector3 v) { t->SetPosition(v); }

Vector3 LocalScaleAccess::Read(Target t) { return t->localScale(); }
void LocalScaleAccess::Write(Target t, Vector3 v) { t->SetLocalScale(v); }

// Angles read back may differ from those written, since one rotation has several Euler forms:
// (100, 0, 0) is the same turn as (80, 180, 180).
Vector3 LocalRotationAccess::Read(Target t) { return t->localRotation().eulerAngles(); }
void LocalRotationAccess::Write(Target t, Vector3 euler) { t->SetLocalRotation(engine::Quaternion::Euler(euler)); }

Vector3 RotationAccess::Read(Target t) { return t->rotation().eulerAngles(); }
void RotationAccess::Write(Target t, Vector3 euler) { t->SetRotation(engine::Quaternion::Euler(euler)); }

Vector2 AnchoredPositionAccess::Read(Target t) { return t->anchoredPosition(); }
void AnchoredPositionAccess::Write(Target t, Vector2 v) { t->SetAnchoredPosition(v); }

}  // namespace Corvane::QuickKiln::detail
