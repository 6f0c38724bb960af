/*
 * Tap handlers flip a flag in the shared saved record and then redraw through UpdateIcons, so the
 * switches hold no state of their own. With no record, taps and redraws do nothing and the objects
 * keep their current look.
 */
#include "Scripts/GameTemplate/Snippets/SettingsUI.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"

namespace Hollowmere::GameTemplate::Snippets {

using SaveSystem::BaseData;

namespace {

// Each handle is tested separately, so a switch with just one of its two objects assigned still
// updates that one.
void Show(const engine::Handle<engine::GameObject>& on, const engine::Handle<engine::GameObject>& off, bool value) {
    if (engine::GameObject* o = on.Get()) o->SetActive(value);
    if (engine::GameObject* o = off.Get()) o->SetActive(!value);
}

}  // namespace

void SettingsUI::UpdateIcons() {
    if (!BaseData::HasInstance()) return;
    const auto& data = BaseData::Instance();
    Show(sound_slider_on, sound_slider_off, data->sounds);
    Show(vibration_slider_on, vibration_slider_off, data->vibrations);
}

void SettingsUI::OnSoundClick() {
    if (!BaseData::HasInstance()) return;
    const auto& data = BaseData::Instance();
    data->sounds = !data->sounds;
    // Runs after the flip, so the audio manager receives the new value.
    Corvane::AudioManager::SetAudioEnabled(data->sounds);
    UpdateIcons();
}

void SettingsUI::OnVibrationClick() {
    if (!BaseData::HasInstance()) return;
    const auto& data = BaseData::Instance();
    data->vibrations = !data->vibrations;
    UpdateIcons();
}

}  // namespace Hollowmere::GameTemplate::Snippets
