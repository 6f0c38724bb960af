#pragma once
// An obstacle chips the blade of the tool that hits it. The analytics event goes out on the first
// hit only and the hit effect plays on the first contact only; the state swap, the shake and the
// haptic come with every handled contact, also while the tool shrugs the damage off.
#include <string>

#include "Corvane/Widgets/Shaker/Shaker.h"
#include "Scripts/Run/Track/DetectionBehaviour.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Run {

class ObstacleBehaviour : public DetectionBehaviour {
public:
    engine::Handle<engine::Collider> m_Collider;
    engine::Handle<engine::GameObject> m_ObjectMainState;
    engine::Handle<engine::GameObject> m_ObjectSecondState;
    engine::Handle<engine::ParticleSystem> m_HitFX;
    engine::Handle<Corvane::Shaker> m_Shaker;
    int m_Damage = 0;
    bool m_CanKill = false;
    bool m_AlreadyHit = false;

    void VisitFields(engine::FieldVisitor& v);

    void CuttingObjectDetection(CuttingObjectBehaviour& tool) override;

    // "ObstacleHit_" and the 0-based level written with at least four digits.
    static std::string ObstacleHitEventName(int level);
};

}  // namespace Run
