#pragma once
// One audio event's record in the event table: candidate clips, volume, 3D preset, mixer
// routing, a cap on instances in play and automatic pitch raising for rapid repeats.
#include <span>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

enum class SoundType { SoundEffect = 0, Ambience = 1 };

inline std::span<const engine::EnumName> EnumNames(SoundType) {
    static constexpr engine::EnumName names[] = {{"SoundEffect", SoundType::SoundEffect},
                                                 {"Ambience", SoundType::Ambience}};
    return names;
}

struct AudioData {
    engine::Handle<engine::AudioClip> Clip;  // deprecated: a single clip, one more candidate
    std::vector<engine::Handle<engine::AudioClip>> Clips;
    float Volume = 1.0f;
    engine::Handle<engine::GameObject> Preset3D;  // template whose audio source settings a 3D play copies
    Corvane::SoundType SoundType = SoundType::SoundEffect;
    int MaxSoundCount = 0;  // 0: no cap
    bool AutoPitchEnabled = false;
    float PitchBase = 1.0f;  // kept with the record; playback does not read it
    float PitchIncrement = 1.0f;
    float PitchResetDelay = 2.0f;  // seconds of game time
    float MaxPitch = 3.0f;

    AudioData() = default;
    AudioData(engine::AudioClip* clip, std::vector<engine::Handle<engine::AudioClip>> clips)
        : Clip(clip), Clips(std::move(clips)) {}
    AudioData(std::vector<engine::Handle<engine::AudioClip>> clips, float volume = 1.0f,
              engine::GameObject* preset3D = nullptr)
        : Clips(std::move(clips)), Volume(volume), Preset3D(preset3D) {}

    void VisitFields(engine::FieldVisitor& v) {
        v("Clip", Clip);
        v("Clips", Clips);
        v("Volume", Volume);
        v("Preset3D", Preset3D);
        v("SoundType", SoundType);
        v("MaxSoundCount", MaxSoundCount);
        v("AutoPitchEnabled", AutoPitchEnabled);
        v("PitchBase", PitchBase);
        v("PitchIncrement", PitchIncrement);
        v("PitchResetDelay", PitchResetDelay);
        v("MaxPitch", MaxPitch);
    }
};

}  // namespace Corvane
