#pragma once
// The pool demos: each press of the key takes one object from the pool and puts it at a random
// point of a 10 x 10 square at z = 1. DEMO_ObjectPool gives it back after m_ReturnToPoolDelay
// seconds; DEMO_ParticlePool leaves that to the pooled particle effect, which returns itself when
// it has finished.
#include "Corvane/Modules/Pooling/ObjectPool.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Corvane::Pooling::Demo {

class DEMO_ObjectPool : public engine::Component {
public:
    static constexpr float POSITION_DELTA = 5.0f;

    engine::Handle<ObjectPool> m_Pool;
    engine::KeyCode m_PoolTakeKeyCode = engine::KeyCode::Space;
    float m_ReturnToPoolDelay = 1.0f;

    void Update() override;
    // One object out (nullptr without a pool), back after the delay.
    engine::GameObject* TakeOne();

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Pool", m_Pool);
        v("m_PoolTakeKeyCode", m_PoolTakeKeyCode);
        v("m_ReturnToPoolDelay", m_ReturnToPoolDelay);
    }

private:
    engine::Routine ReturnLater(engine::Handle<engine::GameObject> object);
};

class DEMO_ParticlePool : public engine::Component {
public:
    static constexpr float POSITION_DELTA = 5.0f;

    engine::Handle<ObjectPool> m_Pool;
    engine::KeyCode m_PoolTakeKeyCode = engine::KeyCode::Space;

    void Update() override;
    engine::GameObject* TakeOne();

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Pool", m_Pool);
        v("m_PoolTakeKeyCode", m_PoolTakeKeyCode);
    }
};

// Names both for content.
void RegisterPoolingDemoTypes();

}  // namespace Corvane::Pooling::Demo
