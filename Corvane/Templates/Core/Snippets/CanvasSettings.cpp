/*
 * Connects the two switches to the record and to the audio and haptics managers, and plays the
 * screen's tweens. Opening and closing go through the game manager's state, and the interface
 * manager reacts by showing or hiding the screen. _Show refreshes the switches before the tweens
 * start, so the screen appears with the stored values.
 */
#include "Corvane/Templates/Core/Snippets/CanvasSettings.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/Haptics/HapticsManager.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRCommons.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPrivacy.h"
#include "Corvane/Templates/Core/BaseData.h"
#include "Corvane/Templates/Core/BaseGameManager.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane::Templates::Core::Snippets {

void CanvasSettings::VisitFields(engine::FieldVisitor& v) {
    BaseCanvas::VisitFields(v);
    v("m_ColorTween", m_ColorTween);
    v("m_AppearTween", m_AppearTween);
    v("m_SoundSlider", m_SoundSlider);
    v("m_VibrationSlider", m_VibrationSlider);
}

void CanvasSettings::Awake() {
    Initialize();
    if (SettingsSliderButton* sound = m_SoundSlider.Get())
        sound->OnValueChanged.Add(this, &CanvasSettings::UpdateSound);
    if (SettingsSliderButton* vibration = m_VibrationSlider.Get())
        vibration->OnValueChanged.Add(this, &CanvasSettings::UpdateVibrations);
}

void CanvasSettings::UpdateSound(bool value) {
    // Changes the record in memory and does not write it to the preference store. Without a record
    // the setting is still applied.
    if (BaseData* data = BaseData::Instance()) data->Sounds = value;
    AudioManager::SetAudioEnabled(value);
}

void CanvasSettings::UpdateVibrations(bool value) {
    if (BaseData* data = BaseData::Instance()) data->Haptics = value;
    HapticsManager::SetHapticsEnabled(value);
}

void CanvasSettings::TriggerShow() {
    if (BaseGameManager* game = BaseGameManager::Instance()) game->InSettings();
}

void CanvasSettings::TriggerHide() {
    // Closing leads to the menu, whatever state came before the settings.
    if (BaseGameManager* game = BaseGameManager::Instance()) game->InMenu();
}

void CanvasSettings::OnGDPRClick() { GDPRPrivacy::InstantiatePanel(GDPRCommons::CurrentProjectType()); }

engine::Routine CanvasSettings::_Show() {
    if (const BaseData* data = BaseData::Instance()) {
        // An instant SetValue raises no OnValueChanged, so this refresh does not come back through
        // UpdateSound.
        if (SettingsSliderButton* sound = m_SoundSlider.Get()) sound->SetValue(data->Sounds, true);
        if (SettingsSliderButton* vibration = m_VibrationSlider.Get()) vibration->SetValue(data->Haptics, true);
    }
    // Both tweens start before either is awaited, so they overlap: with 0.2 s and 0.3 s the screen
    // is ready after about 0.3 s, not 0.5 s.
    if (Swooper* color = m_ColorTween.Get()) color->Play();
    if (Swooper* appear = m_AppearTween.Get()) appear->Play();
    // The handle is tested again here because a tween is optional, and a missing one is simply not
    // waited for.
    if (m_ColorTween) co_await m_ColorTween->WaitForCompletion();
    if (m_AppearTween) co_await m_AppearTween->WaitForCompletion();
}

engine::Routine CanvasSettings::_Hide() {
    if (Swooper* appear = m_AppearTween.Get()) appear->PlayReverse();
    if (Swooper* color = m_ColorTween.Get()) color->PlayReverse();
    // Waiting for both keeps the sequence from ending while part of the screen is still moving.
    if (m_AppearTween) co_await m_AppearTween->WaitForCompletion();
    if (m_ColorTween) co_await m_ColorTween->WaitForCompletion();
}

}  // namespace Corvane::Templates::Core::Snippets
