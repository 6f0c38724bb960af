#include "Corvane/Widgets/UIAnimations/UIAnimationTypes.h"

#include "Corvane/Widgets/UIAnimations/SwoopColor.h"
#include "Corvane/Widgets/UIAnimations/SwoopDisappear.h"
#include "engine/assets/MathFields.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void SwoopColor::VisitFields(engine::FieldVisitor& v) {
    v("m_InitialColor", m_InitialColor);
    v("m_FinalColor", m_FinalColor);
    v("m_Delay", m_Delay);
    v("m_Duration", m_Duration);
}

void SwoopDisappear::VisitFields(engine::FieldVisitor& v) {
    v("m_Duration", m_Duration);
    v("m_Delay", m_Delay);
    v("m_FinalScale", m_FinalScale);
    v("m_StartScale", m_StartScale);
}

void RegisterUIAnimationTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<SwoopColor>("Corvane.SwoopColor", CORVANE_MODULE);
    engine::SerializedTypes::Register<SwoopDisappear>("Corvane.SwoopDisappear", CORVANE_MODULE);
}

}  // namespace Corvane
