#include "Corvane/Widgets/UIAnimations/SwoopPunchScale.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Corvane {

namespace {
constexpr const char* kPunchCall = "PunchScale";
}

void SwoopPunchScale::VisitFields(engine::FieldVisitor& v) {
    v("m_xPunchValue", m_xPunchValue);
    v("m_yPunchValue", m_yPunchValue);
    v("m_zPunchValue", m_zPunchValue);
    v("m_Duration", m_Duration);
    v("m_Vibrato", m_Vibrato);
    v("m_Elasticity", m_Elasticity);
    v("m_LaunchAtStart", m_LaunchAtStart);
    v("m_Frequence", m_Frequence);
    v("m_Loop", m_Loop);
    v("m_DelayBetweenAnimation", m_DelayBetweenAnimation);
    v("m_DelayAtStart", m_DelayAtStart);
}

void SwoopPunchScale::Prepare() {
    m_Frequence = std::max(m_Frequence, m_Duration);
    // Enabling and the first frame both launch; one waiting punch is enough.
    if (m_LaunchAtStart && !IsInvoking(kPunchCall))
        InvokeCallback(
            kPunchCall, [this] { PunchScale(); }, m_DelayAtStart);
}

void SwoopPunchScale::Start() { Prepare(); }

void SwoopPunchScale::OnEnable() {
    Prepare();
    originalScale = transform()->localScale();
}

// A punch stopped half-way would leave the object at a punched scale, which the next enable
// would then take for its rest scale; a waiting punch would go on tweening a hidden object.
void SwoopPunchScale::OnDisable() {
    CancelInvoke(kPunchCall);
    engine::Transform* t = transform();
    if (engine::Tweens::Manager().IsTweening(t)) {
        engine::Tweens::Kill(t);
        t->SetLocalScale(originalScale);
    }
}

void SwoopPunchScale::PunchScale() {
    engine::Transform* t = transform();
    engine::Tweens::Kill(t);
    t->SetLocalScale(originalScale);
    const engine::Vector3 punch(originalScale.x * m_xPunchValue, originalScale.y * m_yPunchValue,
                                originalScale.z * m_zPunchValue);
    engine::Tweens::PunchScale(t, punch, m_Duration, m_Vibrato, m_Elasticity);
    if (m_Loop)
        InvokeCallback(
            kPunchCall, [this] { PunchScale(); }, m_DelayBetweenAnimation);
}

void SwoopPunchScale::PunchStop() {
    m_Loop = false;
    CancelInvoke(kPunchCall);
    engine::Tweens::Kill(transform());
}

}  // namespace Corvane
