#pragma once
// What a tween holds besides its hot record: callbacks, ids, ease parameters, time scale.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine::detail {

using TweenCallback = std::function<void()>;

enum class CallbackId : std::uint8_t { Start, Play, Pause, Rewind, Update, StepComplete, Complete, Kill, Count };

struct TweenExtras {
    std::array<TweenCallback, static_cast<std::size_t>(CallbackId::Count)> callbacks;
    // Callbacks taken out while they run (a bit per CallbackId); replacing one clears its bit.
    std::uint16_t firing = 0;

    enum class IdKind : unsigned char { None, String, Object, Int };
    IdKind idKind = IdKind::None;
    std::string stringId;
    ObjectId objectId;
    int intId = 0;

    float overshoot = Easing::kDefaultOvershoot;
    float period = 0.0f;
    EaseFunction customEase;
    // A curve ease is kept as the curve itself, called straight rather than through a function,
    // with its last key's time found once.
    AnimationCurve curve;
    float curveLength = 0.0f;
    bool curveEase = false;
    float timeScale = 1.0f;

    TweenCallback& operator[](CallbackId id) { return callbacks[static_cast<std::size_t>(id)]; }
};

}  // namespace engine::detail
