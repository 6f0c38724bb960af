// Creation of the shaped tweens: punch, shake, jump, path, gradient.
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/tween/PunchShake.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using namespace detail;

// The getter and setter are taken by value and moved into the tween. The offsets are worked out
// here, before Make, so punch, vibrato and elasticity have no later use.
Tween TweenManager::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                          float duration, int vibrato, float elasticity) {
    OffsetTween kind;
    kind.getter = std::move(getter);
    kind.setter = std::move(setter);
    kind.offsets = PunchShake::Punch(punch, duration, vibrato, elasticity);
    return Make(std::move(kind), duration);
}

Tween TweenManager::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                          Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    OffsetTween kind;
    kind.getter = std::move(getter);
    kind.setter = std::move(setter);
    // As in Punch, the offsets are computed once at creation, here with the engine's random
    // generator passed in.
    kind.offsets = PunchShake::Shake(strength, duration, vibrato, randomness, fadeOut, Random::Generator());
    return Make(std::move(kind), duration);
}

Tween TweenManager::Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                         float height, int count, float duration) {
    JumpTween kind;
    kind.getter = std::move(getter);
    kind.setter = std::move(setter);
    kind.end = end;
    kind.height = height;
    // A count of 0 or less becomes 1, so the tween is made with at least one jump.
    kind.count = count < 1 ? 1 : count;
    return Make(std::move(kind), duration);
}

Tween TweenManager::Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         std::vector<Vector3> points, float duration, const PathOptions& options,
                         std::function<void(Quaternion)> rotationSetter) {
    PathTween kind;
    kind.getter = std::move(getter);
    kind.setter = std::move(setter);
    kind.waypoints = std::move(points);
    kind.type = options.type;
    kind.closed = options.closed;
    kind.resolution = options.resolution;
    kind.lookAhead = options.lookAhead;
    kind.lookAtPoint = options.lookAtPoint;
    kind.lookPoint = options.lookPoint;
    kind.up = options.up;
    // The rotation setter is handed over only when an orientation is asked for. With default
    // options lookAhead is -1 and lookAtPoint is false, so a setter that was passed in is dropped;
    // a lookAhead of exactly 0 counts as asking.
    if (options.lookAhead >= 0.0f || options.lookAtPoint) kind.rotationSetter = std::move(rotationSetter);
    // The check reads kind.waypoints because points has already been moved from. An empty path
    // only logs: the tween is still made and keeps its duration.
    if (kind.waypoints.empty()) Log::Warning("[Tween] a path without points stays where it starts");
    return Make(std::move(kind), duration);
}

Tween TweenManager::GradientColor(std::function<void(Color)> setter, const Gradient& gradient, float duration) {
    // There is no getter, since the colours come from the gradient and not from what the target
    // holds.
    GradientTween kind;
    kind.setter = std::move(setter);
    kind.gradient = gradient;
    return Make(std::move(kind), duration);
}

}  // namespace engine
