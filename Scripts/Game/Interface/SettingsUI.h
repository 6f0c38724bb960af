#pragma once
// The settings panel's sound and vibration switches. Each shows the saved switch (on look or off
// look) whenever the panel starts or is shown, and a tap flips the switch in the record in
// memory (stored with the record on the next pause or quit) and acts at once: sound off stops
// every sound and refuses new ones, sound on brings back the blade's idle hum that stopping
// cut off; the vibration manager reads its switch at every haptic.
//
// m_GDPRButton (the privacy button) is bound in content; the panel's code does not read it.
#include "Scripts/GameTemplate/BaseSettings.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"

class SettingsUI : public Hollowmere::GameTemplate::BaseSettings {
public:
    engine::Handle<engine::GameObject> sound_slider_on;
    engine::Handle<engine::GameObject> sound_slider_off;
    engine::Handle<engine::GameObject> vibration_slider_on;
    engine::Handle<engine::GameObject> vibration_slider_off;
    engine::Handle<engine::GameObject> m_GDPRButton;

    void Start() override;
    void OnEnable() override;

    void OnSoundClick() override;
    void OnVibrationClick() override;
    void UpdateSoundIcon();
    void UpdateVibrationIcon();

    void VisitFields(engine::FieldVisitor& v) {
        v("sound_slider_on", sound_slider_on);
        v("sound_slider_off", sound_slider_off);
        v("vibration_slider_on", vibration_slider_on);
        v("vibration_slider_off", vibration_slider_off);
        v("m_GDPRButton", m_GDPRButton);
    }
};
