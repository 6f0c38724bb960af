/*
 * Plays, stops and pauses one sound by key through AudioManager. Play stores the source it gets in
 * m_UsedSource, which StopSound and PauseSound use later. The 3D trigger's Play differs by also
 * passing its own game object.
 */
#include "Tools/Demos/Audio/DEMO_AudioTrigger2D.h"

#include <optional>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "engine/input/Input.h"

namespace Corvane::Audio::Demo {

void DEMO_AudioTrigger2D::Update() {
    using engine::Input;
    if (Input::GetKeyDown(m_StartKeycode)) StartSound();
    if (Input::GetKeyDown(m_StopKeycode)) StopSound();
    if (Input::GetKeyDown(m_PauseKeycode)) PauseSound();
}

void DEMO_AudioTrigger2D::StartSound() {
    if (m_StopLastSound) StopSound();
    // A new sound starts unpaused, so the next pause key must pause it rather than resume.
    m_AudioPaused = false;
    Play();
}

void DEMO_AudioTrigger2D::Play() {
    // An empty optional means no custom volume was chosen, which differs from passing 0.
    m_UsedSource = AudioManager::Play(m_AudioEnum, m_IsLooping, 1.0f,
                                      m_UseCustomVolume ? std::optional<float>(m_CustomVolume) : std::nullopt,
                                      m_TimeToFadeInSound, m_DelayToStart);
}

void DEMO_AudioTrigger2D::StopSound() {
    AudioManager::Stop(m_AudioEnum, m_TimeToFadeOutSound);
    // Skipped while the handle has no source, as before the first Play.
    if (engine::AudioSource* source = m_UsedSource.Get()) AudioManager::Stop(m_AudioEnum, source, m_TimeToFadeOutSound);
}

void DEMO_AudioTrigger2D::PauseSound() {
    engine::AudioSource* source = m_UsedSource.Get();
    // Returning before the flip keeps m_AudioPaused from changing when there is nothing to pause.
    if (!source) return;
    const bool wasPaused = m_AudioPaused;
    m_AudioPaused = !m_AudioPaused;
    if (wasPaused)
        AudioManager::Unpause(source);
    else
        AudioManager::Pause(source);
}

void DEMO_AudioTrigger3D::Play() {
    if (m_StopLastSound) StopSound();
    m_UsedSource = AudioManager::Play(m_AudioEnum, gameObject(), m_IsLooping, 1.0f,
                                      m_UseCustomVolume ? std::optional<float>(m_CustomVolume) : std::nullopt,
                                      m_TimeToFadeInSound, m_DelayToStart);
}

}  // namespace Corvane::Audio::Demo
