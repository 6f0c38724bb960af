/*
 * Runs the switch from press to rest. A press reaches Toggle, which flips the value through
 * SetValue and then tells listeners; code that just mirrors a stored setting calls SetValue
 * itself, and no event follows. SetValue first stops the tweens of the previous change, then
 * either places everything or starts new tweens, kept in m_tweens for the next change to stop.
 * Awake has to come first, as it measures the inset from which both end positions are built.
 */
#include "Corvane/Templates/Core/SettingsSliderButton.h"

#include "Corvane/Modules/Swoop/SwoopExtensions.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UITweens.h"

namespace Corvane::Templates::Core {

void SettingsSliderButton::VisitFields(engine::FieldVisitor& v) {
    v("m_StatusImage", m_StatusImage);
    v("m_CircleImage", m_CircleImage);
    v("m_BackgroundImage", m_BackgroundImage);
    v("m_BackgroundShadow", m_BackgroundShadow);
    v("m_OnSprite", m_OnSprite);
    v("m_OffSprite", m_OffSprite);
    v("m_OnColor", m_OnColor);
    v("m_OffColor", m_OffColor);
    v("m_OnShadowColor", m_OnShadowColor);
    v("m_OffShadowColor", m_OffShadowColor);
    v("m_FadeDuration", m_FadeDuration);
    v("m_On", m_On);
}

void SettingsSliderButton::Awake() {
    m_Button = GetComponent<engine::Button>();
    if (engine::Button* b = m_Button.Get()) b->onClick().AddListener([this] { Toggle(); }, this);
    // The knob's laid-out x becomes the inset for both sides, so the layout has to place the knob
    // as for on.
    if (engine::RectTransform* circle = m_CircleImage.Get()) m_offsetFromBorder = circle->anchoredPosition().x;
}

void SettingsSliderButton::Toggle() {
    // Listeners run after this, so they see the new m_On, though the animation has only just
    // begun.
    SetValue(!m_On, false);
    OnValueChanged.Invoke(m_On);
}

void SettingsSliderButton::SetInteractable(bool value) {
    if (engine::Button* b = m_Button.Get()) b->SetInteractable(value);
}

void SettingsSliderButton::KillTweens() {
    for (engine::Tween& t : m_tweens) t.Kill();
    m_tweens.clear();
}

void SettingsSliderButton::SetValue(bool value, bool instant) {
    // A change cuts a running one short: its tweens (and the completion that would switch the
    // button back on) never run again.
    KillTweens();
    // KillTweens may have dropped the step that re-enables the button, so its state is set
    // outright: enabled for an instant change, disabled for an animated one.
    SetInteractable(instant);
    m_On = value;

    if (engine::Image* status = m_StatusImage.Get()) status->SetSprite(value ? m_OnSprite.Get() : m_OffSprite.Get());

    const engine::Color background = value ? m_OnColor : m_OffColor;
    const engine::Color shadow = value ? m_OnShadowColor : m_OffShadowColor;
    if (engine::Image* image = m_BackgroundImage.Get()) {
        if (instant)
            image->SetColor(background);
        else
            m_tweens.push_back(engine::Tweens::Color(image, background, m_FadeDuration));
    }
    if (engine::Shadow* effect = m_BackgroundShadow.Get()) {
        if (instant)
            effect->SetEffectColor(shadow);
        else
            m_tweens.push_back(SwoopExtensions::DOColor(effect, shadow, m_FadeDuration));
    }

    // With an inset of 40, on gives side 0 and a knob target of 40; off gives side 1 and -40,
    // which is 40 in from the right edge.
    const float side = value ? 0.0f : 1.0f;
    const engine::Vector2 knobTarget(value ? m_offsetFromBorder : -m_offsetFromBorder, 0.0f);
    if (engine::RectTransform* circle = m_CircleImage.Get()) {
        circle->SetPivotKeepingPlace(engine::Vector2(side, 0.5f));
        circle->SetAnchorsKeepingPlace(engine::Vector2(side, 0.5f), engine::Vector2(side, 0.5f));
        if (instant)
            circle->SetAnchoredPosition(knobTarget);
        else
            m_tweens.push_back(
                engine::Tweens::AnchorPos(circle, knobTarget, m_FadeDuration).SetEase(engine::Ease::InOutSine));
    }

    // The icon mirrors the knob: on, with an inset of 40, it takes side 1 and rests at -40.
    const float statusSide = 1.0f - side;
    engine::RectTransform* statusRect =
        m_StatusImage ? static_cast<engine::RectTransform*>(m_StatusImage->transform()) : nullptr;
    if (statusRect) {
        statusRect->SetPivotKeepingPlace(engine::Vector2(statusSide, 0.5f));
        statusRect->SetAnchorsKeepingPlace(engine::Vector2(statusSide, 0.5f), engine::Vector2(statusSide, 0.5f));
        if (instant) {
            statusRect->SetAnchoredPosition(-knobTarget);
        } else {
            // The icon's tween carries the re-enabling step, through a handle because the tween
            // may outlast this component.
            m_tweens.push_back(engine::Tweens::AnchorPos(statusRect, -knobTarget, m_FadeDuration)
                                   .SetEase(engine::Ease::InOutSine)
                                   .OnComplete([self = engine::Handle<SettingsSliderButton>(this)] {
                                       if (self) self->SetInteractable(true);
                                   }));
        }
    }
    // Nothing to wait for: the button comes back at once.
    if (!instant && !statusRect) SetInteractable(true);
}

}  // namespace Corvane::Templates::Core
