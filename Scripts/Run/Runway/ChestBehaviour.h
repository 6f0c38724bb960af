#pragma once
// An older runway chest that the game no longer places: its opening waits, starts its animator,
// plays its coin particles, sets the balance with the coin animation, then wins after the
// animation's duration.
#include "engine/assets/FieldVisitor.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Run {

class ChestBehaviour : public engine::Component {
public:
    engine::Handle<engine::Animator> m_ChestAnimator;
    engine::Handle<engine::ParticleSystem> m_ChestCoins;
    float m_OpenAnimationDelay = 0.2f;
    float m_OpenAnimationDuration = 1.0f;
    int m_CollectibleAmount = 100;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_ChestAnimator", m_ChestAnimator);
        v("m_ChestCoins", m_ChestCoins);
        v("m_OpenAnimationDelay", m_OpenAnimationDelay);
        v("m_OpenAnimationDuration", m_OpenAnimationDuration);
        v("m_CollectibleAmount", m_CollectibleAmount);
    }

    void Awake() override;
    void OpenChest();

private:
    engine::Routine OpenRoutine();
};

}  // namespace Run
