/*
 * A tool contact first passes the damage on, then reports and shows the hit. Two flags limit
 * repeats: m_AlreadyHit belongs to the event and is set here, while m_HasCollide belongs to the
 * base, which sets it after this method returns.
 */
#include "Scripts/Run/Track/ObstacleBehaviour.h"

#include <cstdint>

#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Seams/SavedRecord.h"
#include "engine/compat/Culture.h"
#include "engine/compat/Number.h"

namespace Run {

void ObstacleBehaviour::VisitFields(engine::FieldVisitor& v) {
    DetectionBehaviour::VisitFields(v);
    v("m_Collider", m_Collider);
    v("m_ObjectMainState", m_ObjectMainState);
    v("m_ObjectSecondState", m_ObjectSecondState);
    v("m_HitFX", m_HitFX);
    v("m_Shaker", m_Shaker);
    v("m_Damage", m_Damage);
    v("m_CanKill", m_CanKill);
    v("m_AlreadyHit", m_AlreadyHit);
}

// Level 3 gives "ObstacleHit_0003".
std::string ObstacleBehaviour::ObstacleHitEventName(int level) {
    return "ObstacleHit_" +
           engine::Number::Format(static_cast<std::int32_t>(level), "0000", engine::Culture::Invariant());
}

void ObstacleBehaviour::CuttingObjectDetection(CuttingObjectBehaviour& tool) {
    // Without a collider the tool takes no damage from this obstacle, but the rest of the reaction
    // still runs.
    if (const engine::Collider* collider = m_Collider.Get())
        tool.OnCollisionWithObstacle(m_Damage, *collider, m_CanKill);
    // With m_CollideOnce off the tool is heard on every physics step of contact, and this flag
    // keeps that to one event.
    if (!m_AlreadyHit) {
        m_AlreadyHit = true;
        const Data* data = SavedRecord();
        Corvane::GameAnalytics::NewDesignEvent(ObstacleHitEventName(data ? data->level : 0), 0.0f);
    }
    if (engine::GameObject* main = m_ObjectMainState.Get()) main->SetActive(false);
    if (engine::GameObject* second = m_ObjectSecondState.Get()) second->SetActive(true);
    // Still false during the first contact. If the runner was handled first on a repeatable
    // obstacle, it is already true and the effect does not play.
    if (engine::ParticleSystem* fx = m_HitFX.Get(); fx && !m_HasCollide) fx->Play();
    if (Corvane::Shaker* shaker = m_Shaker.Get()) shaker->Shake();
    // Done after the tool has been given the collider. A repeatable obstacle keeps its collider
    // on, since further contacts depend on it.
    if (m_CollideOnce)
        if (engine::Collider* collider = m_Collider.Get()) collider->SetEnabled(false);
    if (VibrationManager* vibrations = VibrationManager::Instance()) vibrations->Vibration(HapticType::HeavyImpact);
}

}  // namespace Run
