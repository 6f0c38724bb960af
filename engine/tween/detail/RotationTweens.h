#pragma once
// Value kinds for rotations over a quaternion getter / setter: by quaternion (the shortest way)
// and by Euler angles (shortest way per angle, the full angle, or added about world / local axes).
#include <array>
#include <cstdint>
#include <functional>
#include <typeindex>

#include "engine/math/Quaternion.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/detail/TweenRecord.h"
#include "engine/tween/detail/ValuePool.h"

namespace engine::detail {

struct QuaternionTween {
    std::function<void(Quaternion)> setter;
    Quaternion start, end;
    Quaternion given;  // end value as given (relative: applied after the start)
    Quaternion from;
    std::function<Quaternion()> getter;

    float Startup(std::uint32_t flags);
    void Apply(float eased, int loop, std::uint32_t flags);
    bool Edit(ValueEdit edit, const void* value, std::type_index type, std::uint32_t flags);

private:
    void Settle();
};

struct EulerTween {
    // What an update reads first, so that it spans two cache lines rather than three.
    std::function<void(Quaternion)> setter;
    std::function<Quaternion()> getter;
    Vector3 start, change;
    Quaternion startRotation;  // for the axis-add modes
    Quaternion last;           // blendable: the rotation applied so far
    RotateMode mode = RotateMode::Fast;
    Vector3 end;  // as given
    Vector3 from;

    // Tweens made together (a row of pickups spinning in step) ask for the same angles one
    // after another, so the pool keeps the last rotation built for the next tween.
    struct Shared {
        std::array<std::uint32_t, 3> angleBits = {};
        Quaternion rotation;
        bool valid = false;
        Quaternion Euler(Vector3 angles);
    };

    float Startup(std::uint32_t flags);
    void Apply(float eased, int loop, std::uint32_t flags, Shared& shared);
    bool Edit(ValueEdit edit, const void* value, std::type_index type, std::uint32_t flags);

private:
    void Settle(std::uint32_t flags);
};

}  // namespace engine::detail
