#pragma once
// An on/off switch drawn as a knob that slides across a coloured background, with an on or off
// icon sliding the other way. An animated change (m_FadeDuration, InOutSine) keeps the button
// off until the icon arrives, so a second press cannot cut into it; an instant one sets
// everything at once. Only a press (Toggle) raises OnValueChanged.
//
// On, the knob sits on the left (pivot and anchors at x 0, m_offsetFromBorder in from the edge)
// and the icon on the right; off, the other way round. Pivots and anchors move keeping the rect
// where it is on screen, so only the anchored positions animate.
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane::Templates::Core {

class SettingsSliderButton : public engine::Component {
public:
    engine::Handle<engine::Image> m_StatusImage;
    engine::Handle<engine::RectTransform> m_CircleImage;
    engine::Handle<engine::Image> m_BackgroundImage;
    engine::Handle<engine::Shadow> m_BackgroundShadow;
    engine::Handle<engine::Sprite> m_OnSprite;
    engine::Handle<engine::Sprite> m_OffSprite;
    engine::Color m_OnColor = engine::Color::white;
    engine::Color m_OffColor = engine::Color::white;
    engine::Color m_OnShadowColor = engine::Color::white;
    engine::Color m_OffShadowColor = engine::Color::white;
    float m_FadeDuration = 0.3f;

    engine::Event<bool> OnValueChanged;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v);

    void Toggle();
    void SetValue(bool value, bool instant);

    bool IsOn() const { return m_On; }
    float OffsetFromBorder() const { return m_offsetFromBorder; }
    engine::Button* button() const { return m_Button.Get(); }

private:
    void SetInteractable(bool value);
    void KillTweens();

    bool m_On = true;
    float m_offsetFromBorder = 0.0f;
    engine::Handle<engine::Button> m_Button;
    std::vector<engine::Tween> m_tweens;
};

}  // namespace Corvane::Templates::Core
