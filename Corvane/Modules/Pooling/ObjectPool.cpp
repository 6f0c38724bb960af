/*
 * Moves copies of a template between a queue of idle ones and a list of taken ones. StartFill and
 * Grow both add through AddToPool, which asks the world's PoolSpares before it instantiates.
 * PoolTake moves the front of the queue to the taken list, and PoolReturn moves a copy to the back
 * of the queue. When the pool is about to go, the HandOn methods pass copies to PoolSpares, and
 * they must run while the copies are still children of this object.
 */
#include "Corvane/Modules/Pooling/ObjectPool.h"

#include <algorithm>

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Pooling/PoolSpares.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Corvane {

using engine::GameObject;
using engine::Handle;

void ObjectPool::Awake() {
    if (m_AutoInit) Initialize();
}

void ObjectPool::Initialize() {
    m_Pool.clear();
    m_takenObjects.clear();
    // A negative count would become a huge size in the cast, so it is clamped to 0.
    m_takenObjects.reserve(static_cast<std::size_t>(std::max(m_InitialCount, 0)));
    StartFill();
}

void ObjectPool::SetPoolData(GameObject* pooledObject, std::int32_t initialCount, ExtensionMethod extensionMethod) {
    m_PooledObject = pooledObject;
    m_InitialCount = initialCount;
    m_ExtensionMethod = extensionMethod;
    // Comes before the fill, or the new copies would be destroyed with the old ones.
    HardClear();
    StartFill();
}

void ObjectPool::StartFill() {
    // A fill still running would go on counting towards the new size next to the new one.
    if (m_fillRoutine) StopCoroutine(m_fillRoutine);
    m_fillRoutine = {};
    // Filling in one go needs no routine, so it works on an inactive object too.
    if (m_ProgressiveInstantiationPerFrame == 0) {
        for (std::int32_t i = 0; i < m_InitialCount; ++i) AddToPool();
        return;
    }
    m_fillRoutine = StartCoroutine(FillProgressively());
}

engine::Routine ObjectPool::FillProgressively() {
    for (std::int32_t i = 0; i < m_InitialCount; ++i) {
        AddToPool();
        // With 7 copies at 3 per frame, the routine yields after i = 0, 3 and 6: one copy at once,
        // then three in each of the next two frames.
        const std::int32_t perFrame = m_ProgressiveInstantiationPerFrame;
        // Set to 0 while filling: the rest comes in one go, as a fill at 0 would.
        if (perFrame != 0 && i % perFrame == 0) co_await engine::NextFrame{};
    }
}

void ObjectPool::AddToPool() {
    const GameObject* original = m_PooledObject.Get();
    if (!original) {
        Debug::LogError("[ObjectPool] No object to pool on " + gameObject()->name(), this);
        return;
    }
    GameObject* copy = nullptr;
    if (engine::World* world = gameObject()->world())
        if (PoolSpares* spares = world->FindService<PoolSpares>()) copy = spares->Take(original, transform());
    if (!copy) copy = engine::Instantiate(original, transform());
    if (!copy) return;
    copy->SetActive(false);
    m_Pool.emplace_back(copy);
    // Copies taken from the spares are announced too, so a listener may get one it has seen in an
    // earlier pool.
    OnObjectAdded.Invoke(copy);
}

// Double adds the initial count each time, not the present size: a pool of 10 grows to 20, then
// 30.
void ObjectPool::Grow() {
    // Growing by an initial count of 0 would leave nothing to take.
    const std::int32_t count =
        m_ExtensionMethod == ExtensionMethod::Double ? std::max<std::int32_t>(m_InitialCount, 1) : 1;
    for (std::int32_t i = 0; i < count; ++i) AddToPool();
}

GameObject* ObjectPool::PoolTake() {
    // A queued copy destroyed from outside is no longer there to hand out.
    while (!m_Pool.empty() && !m_Pool.front()) m_Pool.pop_front();
    if (m_Pool.empty()) {
        Debug::LogWarning(kGrowWarning, this);
        Grow();
        // Still empty when there is no template or no copy could be made.
        if (m_Pool.empty()) return nullptr;
    }
    GameObject* taken = m_Pool.front().Get();
    m_Pool.pop_front();
    taken->SetActive(true);
    m_takenObjects.emplace_back(taken);
    return taken;
}

void ObjectPool::PoolReturn(GameObject* object) {
    if (!object) {
        Debug::LogError("[ObjectPool] Nothing to give back to " + gameObject()->name(), this);
        return;
    }
    const auto it = std::find(m_takenObjects.begin(), m_takenObjects.end(), Handle<GameObject>(object));
    if (it != m_takenObjects.end()) m_takenObjects.erase(it);
    object->SetActive(false);
    m_Pool.emplace_back(object);
}

void ObjectPool::Clear() {
    // Each pass removes one entry, either here or inside PoolReturn, so the loop ends.
    while (!m_takenObjects.empty()) {
        if (GameObject* last = m_takenObjects.back().Get()) {
            PoolReturn(last);
        } else {
            m_takenObjects.pop_back();  // destroyed by its taker
        }
    }
}

void ObjectPool::HardClear() {
    // Puts the taken copies into the queue first, so the one loop below destroys them as well.
    Clear();
    for (const Handle<GameObject>& copy : m_Pool)
        if (GameObject* go = copy.Get()) engine::Destroy(go);
    m_Pool.clear();
}

// False also for a null pointer, so callers can pass what an expired handle gives.
bool ObjectPool::OwnCopy(const GameObject* go) const {
    // A foreign object given back stays where it is.
    return go && !go->markedForDestruction() && go->transform()->parent() == transform();
}

PoolSpares* ObjectPool::Spares() const {
    engine::World* world = gameObject()->world();
    return world && m_PooledObject ? &world->Service<PoolSpares>() : nullptr;
}

void ObjectPool::HandOnCopies() {
    if (PoolSpares* spares = Spares())
        for (const Handle<GameObject>& copy : m_Pool)
            if (GameObject* go = copy.Get(); OwnCopy(go)) spares->Keep(m_PooledObject.Get(), go);
    // Cleared even without a world or template; copies that were not handed on then just stay
    // children of the pool.
    m_Pool.clear();
}

void ObjectPool::HandOnTakenCopies() {
    if (PoolSpares* spares = Spares())
        for (const Handle<GameObject>& copy : m_takenObjects)
            if (GameObject* go = copy.Get(); OwnCopy(go)) spares->KeepInUse(m_PooledObject.Get(), go);
    m_takenObjects.clear();
}

void ObjectPool::VisitFields(engine::FieldVisitor& v) {
    v("m_PooledObject", m_PooledObject);
    v("m_InitialCount", m_InitialCount);
    v("m_ExtensionMethod", m_ExtensionMethod);
    v("m_ProgressiveInstantiationPerFrame", m_ProgressiveInstantiationPerFrame);
    v("m_AutoInit", m_AutoInit);
}

}  // namespace Corvane
