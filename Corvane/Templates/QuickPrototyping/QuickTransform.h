#pragma once
// Wrappers over one transform value whose axes read and write one at a time:
//   QuickKiln::localPosition(component).y = 2;   // x and z stay as they were
// Rotations go through the engine's Euler view (degrees in [0, 360), applied Z, X, Y): a write
// reads the three angles, replaces one and rebuilds the rotation from them.
#include "Corvane/Templates/QuickPrototyping/QuickChannel.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
class RectTransform;
}  // namespace engine

namespace Corvane::QuickKiln {

namespace detail {

struct Vector3Axes {
    static float Get(const engine::Vector3& v, int axis) { return v[axis]; }
    static engine::Vector3 With(const engine::Vector3& v, int axis, float value);
};

struct LocalPositionAccess : Vector3Axes {
    using Target = engine::Transform*;
    static engine::Vector3 Read(Target t);
    static void Write(Target t, engine::Vector3 v);
};
struct PositionAccess : Vector3Axes {
    using Target = engine::Transform*;
    static engine::Vector3 Read(Target t);
    static void Write(Target t, engine::Vector3 v);
};
struct LocalScaleAccess : Vector3Axes {
    using Target = engine::Transform*;
    static engine::Vector3 Read(Target t);
    static void Write(Target t, engine::Vector3 v);
};
struct LocalRotationAccess : Vector3Axes {
    using Target = engine::Transform*;
    static engine::Vector3 Read(Target t);
    static void Write(Target t, engine::Vector3 euler);
};
struct RotationAccess : Vector3Axes {
    using Target = engine::Transform*;
    static engine::Vector3 Read(Target t);
    static void Write(Target t, engine::Vector3 euler);
};
struct AnchoredPositionAccess {
    using Target = engine::RectTransform*;
    static engine::Vector2 Read(Target t);
    static void Write(Target t, engine::Vector2 v);
    static float Get(const engine::Vector2& v, int axis) { return v[axis]; }
    static engine::Vector2 With(const engine::Vector2& v, int axis, float value);
};

}  // namespace detail

// x, y and z of one transform value; holds the transform, never a copy of the value.
template <class Access> class QuickTransformAxes {
public:
    explicit QuickTransformAxes(engine::Transform& transform)
        : m_Transform(&transform), x(&transform), y(&transform), z(&transform) {}
    QuickTransformAxes(const QuickTransformAxes&) = default;
    // Assigning a wrapper would copy values through its channels; say which axis instead.
    QuickTransformAxes& operator=(const QuickTransformAxes&) = delete;

    engine::Transform* m_Transform;
    detail::Channel<Access, 0> x;
    detail::Channel<Access, 1> y;
    detail::Channel<Access, 2> z;
};

using QuickTransformLocalPosition = QuickTransformAxes<detail::LocalPositionAccess>;
using QuickTransformPosition = QuickTransformAxes<detail::PositionAccess>;
using QuickTransformLocalScale = QuickTransformAxes<detail::LocalScaleAccess>;
using QuickTransformLocalRotation = QuickTransformAxes<detail::LocalRotationAccess>;
using QuickTransformRotation = QuickTransformAxes<detail::RotationAccess>;

// x and y of a UI rectangle's anchored position.
class QuickTransformAnchoredPosition {
public:
    explicit QuickTransformAnchoredPosition(engine::RectTransform& transform)
        : m_Transform(&transform), x(&transform), y(&transform) {}
    QuickTransformAnchoredPosition(const QuickTransformAnchoredPosition&) = default;
    QuickTransformAnchoredPosition& operator=(const QuickTransformAnchoredPosition&) = delete;

    engine::RectTransform* m_Transform;
    detail::Channel<detail::AnchoredPositionAccess, 0> x;
    detail::Channel<detail::AnchoredPositionAccess, 1> y;
};

}  // namespace Corvane::QuickKiln
