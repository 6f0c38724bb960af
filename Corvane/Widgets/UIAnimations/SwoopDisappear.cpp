/*
 * Play and Stop both kill the transform's tweens and put the start scale back; only Play then
 * starts a new scale-out.
 */
#include "Corvane/Widgets/UIAnimations/SwoopDisappear.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Corvane {

void SwoopDisappear::VisitFields(engine::FieldVisitor& v) {
    v("m_Duration", m_Duration);
    v("m_Delay", m_Delay);
    v("m_FinalScale", m_FinalScale);
    v("m_StartScale", m_StartScale);
}

void SwoopDisappear::Play() {
    engine::Transform* t = transform();
    engine::Tweens::Kill(t);
    t->SetLocalScale(m_StartScale);
    engine::Tweens::Scale(t, m_FinalScale, m_Duration).SetDelay(m_Delay);
}

void SwoopDisappear::Stop() {
    engine::Transform* t = transform();
    engine::Tweens::Kill(t);
    t->SetLocalScale(m_StartScale);
}

// Asks about the transform, not about this component's own tween, so a tween put on the same
// transform by other code counts too.
bool SwoopDisappear::IsPlaying() const { return engine::Tweens::Manager().IsTweening(transform()); }

}  // namespace Corvane
