/*
 * Turns key presses into AudioManager calls and shows the resulting level. Update handles the
 * keys, while FixedUpdate reads the mixer and refreshes the text, so the two meet only in the
 * m_DEBUG fields. Those switches are this component's own record and are not read back from
 * AudioManager.
 */
#include "Tools/Demos/Audio/DEMO_AudioController.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/Core/NumberExtensions.h"
#include "engine/compat/Culture.h"
#include "engine/compat/StringFormat.h"
#include "engine/input/Input.h"

namespace Corvane::Audio::Demo {

void DEMO_AudioController::Update() {
    using engine::Input;
    if (Input::GetKeyDown(m_StopAllSoundsKeycode)) StopAllSounds();
    if (Input::GetKeyDown(m_SetGlobalVolumeKeycode)) SetGlobalVolume();
    if (Input::GetKeyDown(m_PauseAllSoundsKeyCode)) PauseAllSounds();
    if (Input::GetKeyDown(m_SetVolumeOnKeyCode)) AudioManager::VolumeOn();
    if (Input::GetKeyDown(m_SetVolumeOffKeyCode)) AudioManager::VolumeOff();
}

void DEMO_AudioController::FixedUpdate() {
    if (const engine::AudioMixer* mixer = m_MainAudioMixer.Get()) {
        float decibels = 0.0f;
        // If the mixer does not supply the parameter, the last value stays on show.
        if (mixer->GetFloat(AudioManager::MAIN_AUDIO_MIXER_VOLUME, decibels)) m_DEBUGCurrentValue = ReadOutOf(decibels);
    }
    if (engine::Text* text = m_ReadOut.Get())
        text->SetText(engine::StringFormat(engine::Culture::Invariant(), "MainVolume {0:0.00}   audio {1}   {2}",
                                           m_DEBUGCurrentValue, m_DEBUGAudioEnable ? "on" : "off",
                                           m_DEBUGSoundsPaused ? "paused" : "playing"));
}

void DEMO_AudioController::StopAllSounds() {
    m_DEBUGAudioEnable = !m_DEBUGAudioEnable;
    AudioManager::SetAudioEnabled(m_DEBUGAudioEnable);
}

void DEMO_AudioController::SetGlobalVolume() { AudioManager::SetVolume(m_GlobalVolumeValue); }

void DEMO_AudioController::PauseAllSounds() {
    // The state before the flip picks the call: paused sounds resume, playing ones pause.
    const bool wasPaused = m_DEBUGSoundsPaused;
    m_DEBUGSoundsPaused = !m_DEBUGSoundsPaused;
    if (wasPaused)
        AudioManager::AudioUnpause();
    else
        AudioManager::AudioPause();
}

float DEMO_AudioController::ReadOutOf(float decibels) {
    // Linear in decibels, not in loudness: from -80 to 20 dB, a level of 0 dB reads (0 + 80) / 100
    // = 0.8.
    return NumberExtensions::Remap(decibels, AudioManager::kOffDecibels, engine::AudioMixer::kMaxDecibels, 0.0f, 1.0f);
}

}  // namespace Corvane::Audio::Demo
