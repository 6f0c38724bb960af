#pragma once
// The settings screen: two switches (sound, haptics) set from the record each time it shows,
// written back to the record and applied when pressed; a privacy button opens the consent
// panel. It appears with two tweens and waits for them both ways.
#include "Corvane/Modules/Swoop/Swooper.h"
#include "Corvane/Templates/Core/BaseCanvas.h"
#include "Corvane/Templates/Core/SettingsSliderButton.h"

namespace Corvane::Templates::Core::Snippets {

class CanvasSettings : public BaseCanvas {
public:
    engine::Handle<Swooper> m_ColorTween;
    engine::Handle<Swooper> m_AppearTween;
    engine::Handle<SettingsSliderButton> m_SoundSlider;
    engine::Handle<SettingsSliderButton> m_VibrationSlider;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v);

    void UpdateSound(bool value);
    void UpdateVibrations(bool value);
    void TriggerShow();
    void TriggerHide();
    void OnGDPRClick();

protected:
    engine::Routine _Show() override;
    engine::Routine _Hide() override;
};

}  // namespace Corvane::Templates::Core::Snippets
