/*
 * Takes pooled objects on a key press and places them through one shared helper. The two
 * components differ in what follows: one starts a coroutine that returns the object after a delay,
 * the other only takes.
 */
#include "Tools/Demos/Pooling/DEMO_ObjectPool.h"

#include "engine/assets/SerializedTypes.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Corvane::Pooling::Demo {

namespace {

// Gives nullptr when there is no pool or the pool hands out nothing. With a delta of 5, x and y
// each fall between -5 and 5.
engine::GameObject* TakeAtRandom(ObjectPool* pool, float delta) {
    if (!pool) return nullptr;
    engine::GameObject* object = pool->PoolTake();
    if (object)
        object->transform()->SetPosition(
            engine::Vector3(engine::Random::Range(-delta, delta), engine::Random::Range(-delta, delta), 1.0f));
    return object;
}

}  // namespace

void DEMO_ObjectPool::Update() {
    if (engine::Input::GetKeyDown(m_PoolTakeKeyCode)) TakeOne();
}

engine::GameObject* DEMO_ObjectPool::TakeOne() {
    engine::GameObject* object = TakeAtRandom(m_Pool.Get(), POSITION_DELTA);
    if (object) StartCoroutine(ReturnLater(engine::Handle<engine::GameObject>(object)));
    return object;
}

// Takes a handle and not a pointer because the object may be destroyed during the wait; pool and
// object are both looked up again afterwards, and nothing is returned if either is gone.
engine::Routine DEMO_ObjectPool::ReturnLater(engine::Handle<engine::GameObject> object) {
    co_await engine::WaitForSeconds(m_ReturnToPoolDelay);
    if (ObjectPool* pool = m_Pool.Get())
        if (engine::GameObject* o = object.Get()) pool->PoolReturn(o);
}

void DEMO_ParticlePool::Update() {
    if (engine::Input::GetKeyDown(m_PoolTakeKeyCode)) TakeOne();
}

engine::GameObject* DEMO_ParticlePool::TakeOne() { return TakeAtRandom(m_Pool.Get(), POSITION_DELTA); }

void RegisterPoolingDemoTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<DEMO_ObjectPool>("Corvane.Pooling.Demo.DEMO_ObjectPool", CORVANE_MODULE);
    engine::SerializedTypes::Register<DEMO_ParticlePool>("Corvane.Pooling.Demo.DEMO_ParticlePool", CORVANE_MODULE);
}

}  // namespace Corvane::Pooling::Demo
