#pragma once
// The audio demo's global keys, tested every frame in this order: stop-all (switches audio off,
// or on again), global volume, pause-all (pauses, or resumes), volume on, volume off. Every
// physics step it reads the main mixer's "MainVolume" back as 0..1 (-80 dB to 20 dB) and shows it
// with the switches' state on m_ReadOut when there is one.
#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Corvane::Audio::Demo {

class DEMO_AudioController : public engine::Component {
public:
    // Content names mixer assets as a whole, so this is the mixer whose "MainVolume" is read.
    engine::Handle<engine::AudioMixer> m_MainAudioMixer;
    engine::KeyCode m_StopAllSoundsKeycode = engine::KeyCode::R;
    bool m_DEBUGAudioEnable = true;
    engine::KeyCode m_PauseAllSoundsKeyCode = engine::KeyCode::P;
    bool m_DEBUGSoundsPaused = false;
    engine::KeyCode m_SetVolumeOnKeyCode = engine::KeyCode::K;
    engine::KeyCode m_SetVolumeOffKeyCode = engine::KeyCode::L;
    engine::KeyCode m_SetGlobalVolumeKeycode = engine::KeyCode::F;
    float m_GlobalVolumeValue = 0.8f;
    float m_DEBUGCurrentValue = 0.8f;
    engine::Handle<engine::Text> m_ReadOut;

    void Update() override;
    void FixedUpdate() override;

    // Button versions of the first three keys.
    void StopAllSounds();
    void SetGlobalVolume();
    void PauseAllSounds();

    // The read-out's mapping of a "MainVolume" level in decibels onto 0..1.
    static float ReadOutOf(float decibels);

    void VisitFields(engine::FieldVisitor& v) {
        v("m_MainAudioMixer", m_MainAudioMixer);
        v("m_StopAllSoundsKeycode", m_StopAllSoundsKeycode);
        v("m_DEBUGAudioEnable", m_DEBUGAudioEnable);
        v("m_PauseAllSoundsKeyCode", m_PauseAllSoundsKeyCode);
        v("m_DEBUGSoundsPaused", m_DEBUGSoundsPaused);
        v("m_SetVolumeOnKeyCode", m_SetVolumeOnKeyCode);
        v("m_SetVolumeOffKeyCode", m_SetVolumeOffKeyCode);
        v("m_SetGlobalVolumeKeycode", m_SetGlobalVolumeKeycode);
        v("m_GlobalVolumeValue", m_GlobalVolumeValue);
        v("m_DEBUGCurrentValue", m_DEBUGCurrentValue);
        v("m_ReadOut", m_ReadOut);
    }
};

}  // namespace Corvane::Audio::Demo
