/*
 * Dresses a pooled tile for its place on the runway and reacts when the flight lands on it. The
 * index must be set before TrySpawnCurrency, which asks the runway about it. Chest state has two
 * parts: m_ChestNumber says whether the tile carries a chest, and m_Chest is the component shown
 * for it, which may be missing. HasChest resets both on every layout, since a recycled tile still
 * holds its earlier state.
 */
#include "Scripts/Run/Runway/MultiplierPart.h"

#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/Run/Runway/Chest.h"
#include "Scripts/Run/Runway/ChestController.h"
#include "Scripts/Run/Runway/EndLevelCollectibleCurrencyGroup.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "engine/compat/Culture.h"
#include "engine/compat/Number.h"

namespace Run {

void MultiplierPart::VisitFields(engine::FieldVisitor& v) {
    v("m_MultiplierTMPValue", m_MultiplierTMPValue);
    v("m_MeshRenderer", m_MeshRenderer);
    v("m_Target", m_Target);
    v("m_ChestTarget", m_ChestTarget);
    v("m_Container", m_Container);
    v("m_CanvasParent", m_CanvasParent);
    v("m_FXReached", m_FXReached);
    v("m_Chest", m_Chest);
    v("m_ChestController", m_ChestController);
    v("m_EndLevelCollectibleCurrencyGroup", m_EndLevelCollectibleCurrencyGroup);
    v("m_MultiplierValue", m_MultiplierValue);
    v("m_MultiplierOffsetY", m_MultiplierOffsetY);
    v("m_MultiplierIndex", m_MultiplierIndex);
}

std::string MultiplierPart::FormatValue(float value) {
    return engine::Number::Format(value, "F1", engine::Culture::Invariant());
}

void MultiplierPart::SetMultiplierValue(float value) {
    m_MultiplierValue = value;
    m_Label = std::string(MULTIPLIER_TMP_PREFIX) + FormatValue(value);
    if (engine::Text* label = m_MultiplierTMPValue.Get()) label->SetText(m_Label);
}

// Clears only the text; m_MultiplierValue stays, so a landing on the tile still yields its value.
void MultiplierPart::HideMultiplier() {
    m_Label.clear();
    if (engine::Text* label = m_MultiplierTMPValue.Get()) label->SetText(m_Label);
}

void MultiplierPart::ChangeMaterial(engine::Material* material) {
    if (engine::MeshRenderer* r = m_MeshRenderer.Get()) r->SetSharedMaterial(material);
}

void MultiplierPart::SetScaleZ(float z) {
    if (engine::Transform* container = m_Container.Get()) {
        // Only z is replaced, which keeps the container's width and height.
        engine::Vector3 s = container->localScale();
        s.z = z;
        container->SetLocalScale(s);
    }
    engine::Transform* canvas = m_CanvasParent.Get();
    const engine::Transform* target = m_Target.Get();
    // The target is read after the scaling, so if it sits inside the container the label follows
    // it to its new place.
    if (canvas && target) canvas->SetPosition(target->position() + engine::Vector3::up * m_MultiplierOffsetY);
}

void MultiplierPart::HasChest(int firstChest, int chestRepetition, int multiplierIndex) {
    // A recycled tile starts without a chest, closed.
    m_ChestNumber = -1;
    m_ChestOpen = false;
    ChestController* controller = m_ChestController.Get();
    if (controller) controller->ResetChests();
    // Dropped along with the number, so that a tile laid out without a chest cannot open the one
    // it showed before.
    m_Chest = {};
    // With first chest 3 and repetition 5, tile 3 gets chest 0, tile 8 chest 1 and tile 13 chest
    // 2, while tile 7 gets none. The first chest has its own branch, so it appears even when the
    // repetition is 0.
    if (multiplierIndex == firstChest) {
        m_ChestNumber = 0;
    } else if (multiplierIndex > firstChest && chestRepetition > 0 &&
               (multiplierIndex - firstChest) % chestRepetition == 0) {
        m_ChestNumber = (multiplierIndex - firstChest) / chestRepetition;
    }
    if (m_ChestNumber < 0) return;
    // The holder is moved after SetScaleZ has set the tile's length, so it takes the target's
    // final position.
    ReplaceChest();
    if (controller) m_Chest = controller->ChestInitialization(m_ChestNumber);
}

bool MultiplierPart::HasChestComponent() const { return m_ChestNumber >= 0 && m_Chest.Get(); }

void MultiplierPart::ReplaceChest() {
    engine::Transform* holder = m_ChestTarget.Get();
    const engine::Transform* target = m_Target.Get();
    if (holder && target) holder->SetPosition(target->position());
}

bool MultiplierPart::TrySpawnCurrency() {
    const MultiplierManager* runway = MultiplierManager::Instance();
    const bool can = runway && runway->MultiplierIndexHasCurrency(m_MultiplierIndex);
    // The group is told about a false result too, which clears the flag and the pending
    // subscription left from an earlier layout.
    if (EndLevelCollectibleCurrencyGroup* group = m_EndLevelCollectibleCurrencyGroup.Get()) group->Initialization(can);
    return can;
}

void MultiplierPart::OpenChest() {
    if (m_ChestNumber < 0) return;
    // Set even when no chest component exists, so IsChestOpen works on tiles that only have a
    // number.
    m_ChestOpen = true;
    if (Chest* chest = m_Chest.Get()) chest->OpenChest();
}

// Needs no chest number: on a tile without a chest it merely resets the flag.
void MultiplierPart::CloseChest() {
    m_ChestOpen = false;
    if (Chest* chest = m_Chest.Get()) chest->CloseChest();
}

void MultiplierPart::PartReached() {
    if (engine::ParticleSystem* fx = m_FXReached.Get()) fx->Play(true);
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->Vibration(HapticType::MediumImpact);
}

}  // namespace Run
