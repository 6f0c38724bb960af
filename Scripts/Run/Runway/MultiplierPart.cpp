#include "Scripts/Run/Runway/MultiplierPart.h"

#include "Scripts/Run/Seams/Haptics.h"
#include "engine/compat/Culture.h"
#include "engine/compat/Number.h"

namespace Run {

void MultiplierPart::VisitFields(engine::FieldVisitor& v) {
    v("m_MeshRenderer", m_MeshRenderer);
    v("m_Target", m_Target);
    v("m_ChestTarget", m_ChestTarget);
    v("m_Container", m_Container);
    v("m_CanvasParent", m_CanvasParent);
    v("m_FXReached", m_FXReached);
    v("m_MultiplierValue", m_MultiplierValue);
    v("m_MultiplierOffsetY", m_MultiplierOffsetY);
    v("m_MultiplierIndex", m_MultiplierIndex);
}

std::string MultiplierPart::FormatValue(float value) { return engine::Number::Format(value, "F1", engine::Culture::Invariant()); }

void MultiplierPart::SetMultiplierValue(float value) {
    m_MultiplierValue = value;
    m_Label = std::string(MULTIPLIER_TMP_PREFIX) + FormatValue(value);
}

void MultiplierPart::ChangeMaterial(engine::Material* material) {
    if (engine::MeshRenderer* r = m_MeshRenderer.Get()) r->SetSharedMaterial(material);
}

void MultiplierPart::SetScaleZ(float z) {
    if (engine::Transform* container = m_Container.Get()) {
        engine::Vector3 s = container->localScale();
        s.z = z;
        container->SetLocalScale(s);
    }
    engine::Transform* canvas = m_CanvasParent.Get();
    const engine::Transform* target = m_Target.Get();
    if (canvas && target) canvas->SetPosition(target->position() + engine::Vector3::up * m_MultiplierOffsetY);
}

void MultiplierPart::HasChest(int firstChest, int chestRepetition, int multiplierIndex) {
    m_ChestNumber = -1;
    if (multiplierIndex == firstChest) {
        m_ChestNumber = 0;
    } else if (multiplierIndex > firstChest && chestRepetition > 0 && (multiplierIndex - firstChest) % chestRepetition == 0) {
        m_ChestNumber = (multiplierIndex - firstChest) / chestRepetition;
    }
    if (m_ChestNumber >= 0) ReplaceChest();
}

void MultiplierPart::ReplaceChest() {
    engine::Transform* holder = m_ChestTarget.Get();
    const engine::Transform* target = m_Target.Get();
    if (holder && target) holder->SetPosition(target->position());
}

void MultiplierPart::PartReached() {
    if (engine::ParticleSystem* fx = m_FXReached.Get()) fx->Play(true);
    Haptics::Vibration(HapticType::MediumImpact);
}

}  // namespace Run
