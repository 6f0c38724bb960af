#pragma once
// Option values shared by tweens and their shortcuts.
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

// How a tween with more than one loop plays its loops.
enum class LoopType : std::uint8_t {
    Restart,      // every loop goes from start to end
    Yoyo,         // every other loop plays back, with the ease mirrored in time
    Incremental,  // every loop continues from where the previous one ended
};

// How Euler-angle rotation tweens reach their end value.
enum class RotateMode : std::uint8_t {
    Fast,           // each angle the shortest way (never more than 180 degrees)
    FastBeyond360,  // the full angle given (720 turns twice)
    WorldAxisAdd,   // adds the given angles about the world axes
    LocalAxisAdd,   // adds the given angles about the object's own axes
};

enum class PathType : std::uint8_t {
    Linear,      // straight segments between the points
    CatmullRom,  // a smooth curve through every point
};

// Components a vector tween drives (the others keep whatever the target holds).
enum class AxisConstraint : std::uint8_t {
    None = 0,  // all
    X = 1,
    Y = 2,
    Z = 4,
    W = 8,
};

// How a path tween runs and whether it turns its target.
struct PathOptions {
    PathType type = PathType::Linear;
    bool closed = false;  // back to the start at the end
    int resolution = 10;  // samples per curve segment for measuring its length
    // Orientation (needs a rotation setter): look this fraction of the path ahead (0 or more),
    // or at a fixed point.
    float lookAhead = -1.0f;
    bool lookAtPoint = false;
    Vector3 lookPoint;
    Vector3 up = Vector3::up;
};

}  // namespace engine
