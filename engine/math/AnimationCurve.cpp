/*
 * Evaluates and edits float curves over one key vector sorted by time, an order that the binary
 * searches in Evaluate, AddKey and MoveKey depend on. Evaluate first holds or wraps a time outside
 * the keys, then blends the two keys around it with HermiteSegment. SetKeys sorts; the other edits
 * insert at the searched position instead. Reading a key by a bad index throws, while edits that
 * take an index log it through CheckIndex and return.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float HermiteSegment(const Keyframe& k0, const Keyframe& k1, float time) {
    float dt = k1.time - k0.time;
    // The negated test catches a NaN gap as well as a zero one, before dt becomes a divisor.
    if (!(dt > 0.0f)) return k0.value;
    // Tangents are slopes per unit time, but the cubic runs over t from 0 to 1, hence the scaling
    // by dt.
    float m0 = k0.outTangent * dt;
    float m1 = k1.inTangent * dt;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
    float t = (time - k0.time) / dt;
    float t2 = t * t;
    float t3 = t2 * t;
    // At t = 0 only a is 1 and at t = 1 only d is, so the curve meets both keys. With flat
    // tangents and values 0 and 10, t = 0.25 gives d = 0.15625 and the result 1.5625.
    float a = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float b = t3 - 2.0f * t2 + t;
    float c = t3 - t2;
    float d = -2.0f * t3 + 3.0f * t2;
    return a * k0.value + b * m0 + c * m1 + d * k1.value;
}

}  // namespace

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
    return AnimationCurve{Keyframe(timeStart, value, 0.0f, 0.0f), Keyframe(timeEnd, value, 0.0f, 0.0f)};
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    const Keyframe& first = m_keys.front();
    const Keyframe& last = m_keys.back();
    if (m_keys.size() == 1) return first.value;
    // NaN fails every comparison below, so the key search would return end() and be dereferenced.
    if (std::isnan(time)) return first.value;

    float range = last.time - first.time;
    if (time < first.time || time > last.time) {
        WrapMode mode = time < first.time ? m_preWrapMode : m_postWrapMode;
        // An infinite time has no place within a cycle, so it holds the end value even when
        // looping.
        bool repeats = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && range > 0.0f && std::isfinite(time);
        if (!repeats) return time < first.time ? first.value : last.value;
        // With keys from 0 to 2, time 2.5 becomes 0.5 under Loop and 1.5 under PingPong.
        float local = mode == WrapMode::Loop ? Mathf::Repeat(time - first.time, range)
                                             : Mathf::PingPong(time - first.time, range);
        time = first.time + local;
    }
    if (time <= first.time) return first.value;
    if (time >= last.time) return last.value;

    // Time is now strictly between the first and last key, so next is neither begin() nor end().
    // Where keys share a time, the segment starts at the last of them.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), Keyframe(time, 0.0f), EarlierKey);
    return HermiteSegment(*(next - 1), *next, time);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    m_keys = std::move(keys);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    if (index < 0 || index >= length())
        throw std::out_of_range("AnimationCurve key index " + std::to_string(index) + " out of range (" +
                                std::to_string(length()) + " keys)");
    return m_keys[static_cast<std::size_t>(index)];
}

bool AnimationCurve::CheckIndex(int index, const char* what) const {
    if (index >= 0 && index < length()) return true;
    Log::Error(std::string("AnimationCurve.") + what + ": key index " + std::to_string(index) + " out of range (" +
               std::to_string(length()) + " keys)");
    return false;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, EarlierKey);
    if (at != m_keys.end() && at->time == key.time) return -1;
    at = m_keys.insert(at, key);
    return static_cast<int>(at - m_keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe(time, value));
    // Needs the key in place, since the slopes come from its neighbours; their own tangents stay
    // unchanged.
    if (index >= 0) SmoothTangents(index, 1.0f / 3.0f);
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (!CheckIndex(index, "MoveKey")) return -1;
    Keyframe moved = key;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        // The key being moved is skipped, so keeping its own time is no clash.
        if (static_cast<int>(i) != index && m_keys[i].time == key.time) {
            moved.time = m_keys[static_cast<std::size_t>(index)].time;
            break;
        }
    }
    // Erasing first makes the search run over the remaining keys, so the result is the final
    // index: with keys at 0, 1 and 2, moving index 0 to time 1.5 returns 1.
    m_keys.erase(m_keys.begin() + index);
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), moved, EarlierKey);
    at = m_keys.insert(at, moved);
    return static_cast<int>(at - m_keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (!CheckIndex(index, "RemoveKey")) return;
    m_keys.erase(m_keys.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (!CheckIndex(index, "SmoothTangents")) return;
    std::size_t i = static_cast<std::size_t>(index);
    Keyframe& k = m_keys[i];
    float slopes = 0.0f;
    int count = 0;
    // A neighbour at the same time is left out, as its slope would divide by zero.
    if (i > 0 && k.time > m_keys[i - 1].time) {
        slopes += (k.value - m_keys[i - 1].value) / (k.time - m_keys[i - 1].time);
        ++count;
    }
    if (i + 1 < m_keys.size() && m_keys[i + 1].time > k.time) {
        slopes += (m_keys[i + 1].value - k.value) / (m_keys[i + 1].time - k.time);
        ++count;
    }
    // A plain mean, not weighted by distance: for (0, 0), (1, 2), (3, 2) the middle key gets (2 +
    // 0) / 2 = 1.
    float tangent = count > 0 ? slopes / static_cast<float>(count) : 0.0f;
    k.inTangent = tangent;
    k.outTangent = tangent;
    k.inWeight = weight;
    k.outWeight = weight;
}

}  // namespace engine
