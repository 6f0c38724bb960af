/*
 * Switches a button between a raised and a pressed look by moving its parts and toggling the
 * shadow and the fill. Awake hooks Press and Release to a ButtonEventTrigger and settles m_Height,
 * and Start records the resting positions. Press and Release place the parts from those records,
 * not from where they stand, so repeated presses do not add up.
 */
#include "Corvane/Widgets/UIComponents/PerspectiveButton.h"

#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"

namespace Corvane {

// Resting positions and the trigger belong to the live button; a copy takes them afresh.
PerspectiveButton::PerspectiveButton(const PerspectiveButton& other)
    : engine::Component(other),
      m_Body(other.m_Body),
      m_Background(other.m_Background),
      m_ShadowFill(other.m_ShadowFill),
      m_Shadow(other.m_Shadow),
      m_Height(other.m_Height),
      m_Elements(other.m_Elements) {}

void PerspectiveButton::Awake() {
    // Returning here means no trigger is added or subscribed to; m_Trigger stays unset, which
    // OnDestroy allows for.
    if (!m_Body || !m_Background || !m_Shadow) {
        engine::Destroy(this);
        return;
    }
    ButtonEventTrigger* trigger = GetComponent<ButtonEventTrigger>();
    if (!trigger) trigger = gameObject()->AddComponent<ButtonEventTrigger>();
    m_Trigger = trigger;
    trigger->Down.Add(this, &PerspectiveButton::Press);
    // Released rather than Up, so the body rises again even when the pointer slid off before
    // letting go.
    trigger->Released.Add(this, &PerspectiveButton::Release);
    // An authored height wins; a height of 0 with a shadow distance of -6 becomes -6.
    if (m_Height == 0.0f) m_Height = m_Shadow->effectDistance().y;
}

void PerspectiveButton::Start() {
    if (engine::Image* fill = m_ShadowFill.Get()) {
        fill->SetColor(m_Shadow->effectColor());
        // With m_Height -6 the fill becomes 6 high, and its local y is set to -3, half the depth.
        if (auto* rect = fill->GetComponent<engine::RectTransform>())
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, std::abs(m_Height));
        fill->transform()->SetLocalPosition({0.0f, m_Height * 0.5f, 0.0f});
    }
    const engine::Vector3 body = m_Body->localPosition();
    m_bodyStartPos = {body.x, body.y};
    m_elementsStartPos.clear();
    for (const auto& element : m_Elements) {
        // An empty entry still stores a zero position, so the indices here keep matching those of
        // m_Elements.
        const engine::Vector3 p = element ? element->localPosition() : engine::Vector3{};
        m_elementsStartPos.push_back({p.x, p.y});
    }
}

void PerspectiveButton::OnDestroy() {
    if (ButtonEventTrigger* trigger = m_Trigger.Get()) {
        trigger->Down.Remove(this, &PerspectiveButton::Press);
        trigger->Released.Remove(this, &PerspectiveButton::Release);
    }
}

// With a resting y of 20 and m_Height -6 the body goes to y 14, and the elements shift by the same
// -6. The local z is written as 0.
void PerspectiveButton::Press() {
    m_pressed = true;
    if (engine::Shadow* shadow = m_Shadow.Get()) shadow->SetEnabled(false);
    if (engine::RectTransform* body = m_Body.Get())
        body->SetLocalPosition({m_bodyStartPos.x, m_bodyStartPos.y + m_Height, 0.0f});
    if (engine::Image* fill = m_ShadowFill.Get()) fill->SetEnabled(false);
    // The second bound covers a press that comes before Start has recorded positions, or a list
    // that grew since.
    for (std::size_t i = 0; i < m_Elements.size() && i < m_elementsStartPos.size(); ++i)
        if (engine::RectTransform* element = m_Elements[i].Get())
            element->SetLocalPosition({m_elementsStartPos[i].x, m_elementsStartPos[i].y + m_Height, 0.0f});
}

void PerspectiveButton::Release() {
    m_pressed = false;
    if (engine::Shadow* shadow = m_Shadow.Get()) shadow->SetEnabled(true);
    if (engine::RectTransform* body = m_Body.Get()) body->SetLocalPosition({m_bodyStartPos.x, m_bodyStartPos.y, 0.0f});
    if (engine::Image* fill = m_ShadowFill.Get()) fill->SetEnabled(true);
    for (std::size_t i = 0; i < m_Elements.size() && i < m_elementsStartPos.size(); ++i)
        if (engine::RectTransform* element = m_Elements[i].Get())
            element->SetLocalPosition({m_elementsStartPos[i].x, m_elementsStartPos[i].y, 0.0f});
}

void PerspectiveButton::VisitFields(engine::FieldVisitor& v) {
    v("m_Body", m_Body);
    v("m_Background", m_Background);
    v("m_ShadowFill", m_ShadowFill);
    v("m_Shadow", m_Shadow);
    v("m_Height", m_Height);
    v("m_Elements", m_Elements);
}

}  // namespace Corvane
