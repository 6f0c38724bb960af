#pragma once
// Keyframed float curves, as content fields and tween eases use them.
//
// - Keys hold time, value, in / out tangents (slope per unit time), in / out weights and a
//   weighted mode. Weights are stored and copied but evaluation is always unweighted cubic
//   Hermite between neighbouring keys; an infinite tangent on either side makes that segment a
//   step holding the earlier key's value.
// - No key evaluates to 0, one key to its value.
// - Before the first key the pre-wrap mode applies, after the last the post-wrap mode: Clamp,
//   Once, ClampForever and Default hold the end value; Loop repeats the key range; PingPong
//   bounces through it.
// - Keys stay sorted by time; two keys never share a time through AddKey or MoveKey.
// - Bad indices log an error and change nothing.
#include <initializer_list>
#include <vector>

namespace engine {

enum class WeightedMode : int { None = 0, In = 1, Out = 2, Both = 3 };

// Shared with animation clips; numeric values are those content files store.
enum class WrapMode : int { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    // A weight of 1/3 gives the same shape as an unweighted key.
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;
    WeightedMode weightedMode = WeightedMode::None;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_, float inWeight_,
                       float outWeight_)
        : time(time_),
          value(value_),
          inTangent(inTangent_),
          outTangent(outTangent_),
          inWeight(inWeight_),
          outWeight(outWeight_),
          weightedMode(WeightedMode::Both) {}

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) { SetKeys(std::vector<Keyframe>(keys)); }
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

    // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd); one key when the
    // times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // S-curve with flat tangents at both ends; one key when the times are equal.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    // Sorted by time (stable, so equal times keep their order).
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(m_keys.size()); }
    // Throws std::out_of_range for a bad index, like a vector's at().
    const Keyframe& operator[](int index) const;

    // Inserts in time order and returns the new index, or -1 when a key already has that time.
    // The two-value form gives the new key smooth tangents (see SmoothTangents).
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces key index and returns its new index. If another key already sits at key.time,
    // the moved key keeps the old time.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { m_keys.clear(); }
    // Sets both tangents of key index to the mean slope towards its neighbours (one neighbour:
    // the slope to it; no neighbour: flat) and both weights to weight.
    void SmoothTangents(int index, float weight);

    WrapMode preWrapMode() const { return m_preWrapMode; }
    WrapMode postWrapMode() const { return m_postWrapMode; }
    void SetPreWrapMode(WrapMode mode) { m_preWrapMode = mode; }
    void SetPostWrapMode(WrapMode mode) { m_postWrapMode = mode; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    bool CheckIndex(int index, const char* what) const;

    std::vector<Keyframe> m_keys;
    WrapMode m_preWrapMode = WrapMode::ClampForever;
    WrapMode m_postWrapMode = WrapMode::ClampForever;
};

}  // namespace engine
