/*
 * Flips the sound and vibration switches in the current record and redraws their looks from it, so
 * the record decides what the panel shows. Start and OnEnable run the same two refreshes, and
 * without a record each handler returns before it touches anything.
 */
#include "Scripts/Game/Interface/SettingsUI.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/Run/Level/LevelManager.h"

using Hollowmere::GameTemplate::SaveSystem::BaseData;

namespace {

// The look of a switch: the on look exactly when on.
void ShowSwitch(engine::GameObject* onLook, engine::GameObject* offLook, bool on) {
    // Either look may be unbound; the other still switches.
    if (onLook) onLook->SetActive(on);
    if (offLook) offLook->SetActive(!on);
}

}  // namespace

void SettingsUI::Start() {
    UpdateSoundIcon();
    UpdateVibrationIcon();
}

void SettingsUI::OnEnable() {
    UpdateSoundIcon();
    UpdateVibrationIcon();
}

void SettingsUI::UpdateSoundIcon() {
    if (!BaseData::HasInstance()) return;
    ShowSwitch(sound_slider_on.Get(), sound_slider_off.Get(), BaseData::Instance()->sounds);
}

void SettingsUI::UpdateVibrationIcon() {
    if (!BaseData::HasInstance()) return;
    ShowSwitch(vibration_slider_on.Get(), vibration_slider_off.Get(), BaseData::Instance()->vibrations);
}

void SettingsUI::OnSoundClick() {
    if (!BaseData::HasInstance()) return;
    const auto& data = BaseData::Instance();
    // The record is flipped first because the audio call, the icon and the hum check below read
    // the new value.
    data->sounds = !data->sounds;
    Corvane::AudioManager::SetAudioEnabled(data->sounds);
    UpdateSoundIcon();
    if (data->sounds)
        if (Run::LevelManager* levels = Run::LevelManager::Instance()) levels->StartStrimmerIdleSound();
}

void SettingsUI::OnVibrationClick() {
    if (!BaseData::HasInstance()) return;
    const auto& data = BaseData::Instance();
    data->vibrations = !data->vibrations;
    UpdateVibrationIcon();
}
