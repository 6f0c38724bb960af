#include "engine/audio/detail/VoiceMix.h"

#include "engine/math/Mathf.h"

namespace engine::detail {

VoiceParams MixVoice(const SourceFrame& s, const ListenerFrame& l) {
    const Vector3 offset = s.position - l.position;
    const float distance = offset.magnitude();
    const float along = s.maxDistance > 0.0f ? distance / s.maxDistance : 1.0f;

    const float blend =
        Mathf::Clamp01(s.spatialBlendCurve && s.spatialBlendCurve->length() > 0 ? s.spatialBlendCurve->Evaluate(along)
                                                                                : s.spatialBlend);
    static const AnimationCurve kNoCurve;
    const float fade =
        RolloffGain(s.rolloffMode, distance, s.minDistance, s.maxDistance, s.rolloffCurve ? *s.rolloffCurve : kNoCurve);

    VoiceParams p;
    p.loop = s.loop;
    float gain = s.mute ? 0.0f : s.volume * s.volumeScale * s.mixerGain;
    if (!s.ignoreListenerVolume) gain *= l.volume;
    p.gain = gain * Mathf::LerpUnclamped(1.0f, fade, blend);

    // Where the sound sits left to right as the listener faces; a wide spread pulls it to the
    // middle, past 180 degrees it swaps sides.
    const float spread =
        s.spreadCurve && s.spreadCurve->length() > 0 ? s.spreadCurve->Evaluate(along) * 360.0f : s.spread;
    const float pan3d =
        Vector3::Dot(offset.normalized(), l.right.normalized()) * (1.0f - Mathf::Clamp(spread, 0.0f, 360.0f) / 180.0f);
    p.pan = Mathf::Clamp(Mathf::LerpUnclamped(Mathf::Clamp(s.panStereo, -1.0f, 1.0f), pan3d, blend), -1.0f, 1.0f);

    float pitch = s.pitch;
    if (s.dopplerLevel > 0.0f && blend > 0.0f && distance > 0.0f) {
        // Velocities along the line from the listener to the source, capped below the speed of
        // sound so the factor stays finite.
        const Vector3 dir = offset / distance;
        const float cap = kSpeedOfSound * 0.99f;
        const float listenerSpeed = Mathf::Clamp(Vector3::Dot(l.velocity, dir) * s.dopplerLevel, -cap, cap);
        const float sourceSpeed = Mathf::Clamp(Vector3::Dot(s.velocity, dir) * s.dopplerLevel, -cap, cap);
        const float factor = (kSpeedOfSound + listenerSpeed) / (kSpeedOfSound + sourceSpeed);
        pitch *= Mathf::LerpUnclamped(1.0f, factor, blend);
    }
    p.pitch = pitch;
    return p;
}

}  // namespace engine::detail
