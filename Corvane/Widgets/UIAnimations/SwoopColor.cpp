/*
 * Fades the graphic in two stages: Restart paints the initial colour and queues the parameterless
 * Play, which kills the graphic's running tweens and hands over to the two-colour Play. Calling
 * the two-colour version directly leaves running tweens alive.
 */
#include "Corvane/Widgets/UIAnimations/SwoopColor.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/tween/Tweens.h"

namespace Corvane {

void SwoopColor::VisitFields(engine::FieldVisitor& v) {
    v("m_InitialColor", m_InitialColor);
    v("m_FinalColor", m_FinalColor);
    v("m_Delay", m_Delay);
    v("m_Duration", m_Duration);
}

void SwoopColor::OnEnable() { Restart(); }
void SwoopColor::Start() { Restart(); }
void SwoopColor::OnDisable() { CancelInvoke("Play"); }

void SwoopColor::Restart() {
    m_Graphic = GetComponent<engine::Graphic>();
    engine::Graphic* g = m_Graphic.Get();
    if (!g) return;
    g->SetColor(m_InitialColor);
    InvokeCallback(
        "Play", [this] { Play(); }, m_Delay);
}

void SwoopColor::Play() {
    if (!m_Graphic) m_Graphic = GetComponent<engine::Graphic>();
    if (engine::Graphic* g = m_Graphic.Get()) engine::Tweens::Kill(g);
    Play(m_InitialColor, m_FinalColor);
}

void SwoopColor::Play(engine::Color startColor, engine::Color endColor) {
    if (!m_Graphic) m_Graphic = GetComponent<engine::Graphic>();
    engine::Graphic* g = m_Graphic.Get();
    if (!g) return;
    g->SetColor(startColor);
    // The tween's callbacks hold a handle instead of the raw pointer, so they can tell when the
    // graphic has been destroyed. SetTarget ties the tween to the graphic, which is how Kill in
    // Play() finds it.
    engine::Handle<engine::Graphic> target = g;
    engine::Tweens::BlendableColor([target] { return target ? target->color() : engine::Color(); },
                                   [target](engine::Color c) {
                                       if (engine::Graphic* live = target.Get()) live->SetColor(c);
                                   },
                                   endColor, m_Duration)
        .SetTarget(g);
}

}  // namespace Corvane
