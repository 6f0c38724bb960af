#pragma once
// Keys on one demo audio event, tested every frame: start (stopping the last sound first when
// m_StopLastSound), stop (the event, and the last source), pause / resume of the last source.
// Left at their shared default the three keys all act on one press, so nothing is heard: a scene
// gives each its own key. DEMO_AudioTrigger3D plays the event on its own object instead.
#include "Corvane/Modules/AudioManager/DemoAudioEvents.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"

namespace Corvane::Audio::Demo {

class DEMO_AudioTrigger2D : public engine::Component {
public:
    DEMO_AudioEvents m_AudioEnum = DEMO_AudioEvents::None;
    bool m_IsLooping = false;
    bool m_StopLastSound = true;
    float m_DelayToStart = 0.0f;
    float m_TimeToFadeInSound = 0.0f;
    float m_TimeToFadeOutSound = 0.25f;
    bool m_UseCustomVolume = false;
    float m_CustomVolume = 0.75f;
    engine::KeyCode m_StartKeycode = engine::KeyCode::T;
    engine::KeyCode m_StopKeycode = engine::KeyCode::T;
    engine::KeyCode m_PauseKeycode = engine::KeyCode::T;
    bool m_AudioPaused = false;
    engine::Handle<engine::AudioSource> m_UsedSource;

    void Update() override;

    void StartSound();
    void StopSound();
    void PauseSound();

    void VisitFields(engine::FieldVisitor& v) {
        v("m_AudioEnum", m_AudioEnum);
        v("m_IsLooping", m_IsLooping);
        v("m_StopLastSound", m_StopLastSound);
        v("m_DelayToStart", m_DelayToStart);
        v("m_TimeToFadeInSound", m_TimeToFadeInSound);
        v("m_TimeToFadeOutSound", m_TimeToFadeOutSound);
        v("m_UseCustomVolume", m_UseCustomVolume);
        v("m_CustomVolume", m_CustomVolume);
        v("m_StartKeycode", m_StartKeycode);
        v("m_StopKeycode", m_StopKeycode);
        v("m_PauseKeycode", m_PauseKeycode);
    }

protected:
    virtual void Play();
};

class DEMO_AudioTrigger3D : public DEMO_AudioTrigger2D {
protected:
    void Play() override;
};

}  // namespace Corvane::Audio::Demo
