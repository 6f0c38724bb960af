#pragma once
// The sample settings panel: each switch shows its saved state (the on look exactly when on)
// before the first frame and whenever the panel is shown; a tap flips it in the record in memory
// (stored on the next pause or quit). Sound applies at once; vibration code reads its flag.
#include "Scripts/GameTemplate/BaseSettings.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Hollowmere::GameTemplate::Snippets {

class SettingsUI : public BaseSettings {
public:
    engine::Handle<engine::GameObject> sound_slider_on;
    engine::Handle<engine::GameObject> sound_slider_off;
    engine::Handle<engine::GameObject> vibration_slider_on;
    engine::Handle<engine::GameObject> vibration_slider_off;

    void Start() override { UpdateIcons(); }
    void OnEnable() override { UpdateIcons(); }

    void OnSoundClick() override;
    void OnVibrationClick() override;
    void UpdateIcons();

    void VisitFields(engine::FieldVisitor& v) {
        v("sound_slider_on", sound_slider_on);
        v("sound_slider_off", sound_slider_off);
        v("vibration_slider_on", vibration_slider_on);
        v("vibration_slider_off", vibration_slider_off);
    }
};

}  // namespace Hollowmere::GameTemplate::Snippets
