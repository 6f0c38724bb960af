#pragma once
// Value kinds with a shape of their own over a Vector3 (or Color) getter / setter: offsets from
// the start (punch, shake), jumps, paths and gradients.
#include <functional>
#include <typeindex>
#include <vector>

#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/detail/TweenRecord.h"
#include "engine/tween/detail/ValuePool.h"

namespace engine::detail {

// Walks straight between offsets from the start value, one equal segment each; ends at the
// start when the last offset is zero.
struct OffsetTween {
    std::function<void(Vector3)> setter;
    Vector3 start;
    std::vector<Vector3> offsets;
    std::function<Vector3()> getter;

    float Startup(std::uint32_t flags);
    void Apply(float eased, int loop, std::uint32_t flags);
    bool Edit(ValueEdit, const void*, std::type_index, std::uint32_t) { return false; }
};

// Towards an end point along the eased straight line, with `count` arcs of `height` on y (each
// rising with OutQuad and falling with its mirror).
struct JumpTween {
    std::function<void(Vector3)> setter;
    Vector3 start, change;
    float height = 1.0f;
    int count = 1;
    Vector3 end;  // as given
    std::function<Vector3()> getter;

    float Startup(std::uint32_t flags);
    void Apply(float eased, int loop, std::uint32_t flags);
    bool Edit(ValueEdit edit, const void* value, std::type_index type, std::uint32_t flags);
};

// Along a path from the start value through the given points; optionally turns to look along
// the path (lookAhead: fraction of the path ahead) or at a fixed point.
struct PathTween {
    std::function<void(Vector3)> setter;
    TweenPath path;
    std::function<void(Quaternion)> rotationSetter;  // set when the tween orients its target
    float lookAhead = -1.0f;                         // < 0: no look-ahead
    bool lookAtPoint = false;
    Vector3 lookPoint;
    Vector3 up = Vector3::up;
    std::vector<Vector3> waypoints;  // as given (relative to the start if asked)
    PathType type = PathType::Linear;
    bool closed = false;
    int resolution = 10;
    std::function<Vector3()> getter;

    float Startup(std::uint32_t flags);
    void Apply(float eased, int loop, std::uint32_t flags);
    bool Edit(ValueEdit, const void*, std::type_index, std::uint32_t) { return false; }
};

struct GradientTween {
    std::function<void(Color)> setter;
    Gradient gradient;

    float Startup(std::uint32_t) { return 0.0f; }
    void Apply(float eased, int, std::uint32_t) { setter(gradient.Evaluate(eased)); }
    bool Edit(ValueEdit, const void*, std::type_index, std::uint32_t) { return false; }
};

}  // namespace engine::detail
