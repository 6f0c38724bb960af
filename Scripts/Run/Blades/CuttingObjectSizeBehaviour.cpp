#include "Scripts/Run/Blades/CuttingObjectSizeBehaviour.h"

#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Level/LevelManager.h"

namespace Run {

void CuttingObjectSizeBehaviour::VisitFields(engine::FieldVisitor& v) {
    v("m_DefaultSpeed", m_DefaultSpeed);
    v("m_IncreaseSpeedBySize", m_IncreaseSpeedBySize);
    v("m_HelicopterSpeedMultiplier", m_HelicopterSpeedMultiplier);
    v("m_CuttingObjectBehaviour", m_CuttingObjectBehaviour);
    v("m_Rotator", m_Rotator);
    v("m_SizeLevel", m_SizeLevel);
    v("m_IsInHelicopter", m_IsInHelicopter);
}

void CuttingObjectSizeBehaviour::Start() {
    if (MultiBladeManager* blades = m_CuttingObjectBehaviour.Get())
        m_CountSubscription = blades->OnBladeCountChanged.Subscribe(
            [this](int count) {
                m_SizeLevel = count;
                UpdateSpeed(true);
            },
            this);
    m_HelicopterSubscription = CharacterModel::OnActiveHelicopter.Subscribe(
        [this](bool active) {
            m_IsInHelicopter = active;
            UpdateSpeed(true);
        },
        this);
    // A level can end in a flight (a loss while airborne), and the landing that would say so
    // never comes: each new level starts on the ground. The blade count follows the tool's own
    // reset through the count event.
    if (LevelManager* levels = LevelManager::Instance())
        m_LevelCreatedSubscription = levels->OnLevelCreated.Subscribe(
            [this] {
                m_IsInHelicopter = false;
                UpdateSpeed(true);
            },
            this);
    UpdateSpeed(false);
}

void CuttingObjectSizeBehaviour::OnDestroy() {
    m_CountSubscription = {};
    m_HelicopterSubscription = {};
    m_LevelCreatedSubscription = {};
}

float CuttingObjectSizeBehaviour::Speed() const {
    float speed = m_DefaultSpeed + m_IncreaseSpeedBySize * static_cast<float>(m_SizeLevel - 1);
    if (m_IsInHelicopter) speed *= m_HelicopterSpeedMultiplier;
    return speed;
}

void CuttingObjectSizeBehaviour::UpdateSpeed(bool instant) {
    if (Rotator* rotator = m_Rotator.Get()) rotator->SetRotationSpeed(Speed(), instant);
}

}  // namespace Run
