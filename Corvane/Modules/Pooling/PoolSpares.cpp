/*
 * Keeps handed-on copies in one queue per template id. Keep stores a copy at once, while KeepInUse
 * parks it in m_leaving until the end-of-frame callback runs KeepLeaving. Both end in Store, which
 * records whether the copy was in use. Take reads that flag to decide whether the particle seeds
 * must be drawn again.
 */
#include "Corvane/Modules/Pooling/PoolSpares.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Corvane {

using engine::GameObject;
using engine::ParticleSystem;

namespace {

// Whether a new copy of `original` wakes `system` (a system of `original`) when it is made.
bool WokenOnCopy(const ParticleSystem& system, const GameObject& original) {
    // Checks the active flags only from the system up to the template itself; what lies above the
    // template does not count.
    for (const engine::Transform* t = system.transform(); t; t = t->parent()) {
        if (!t->gameObject()->activeSelf()) return false;
        if (t->gameObject() == &original) return true;
    }
    return false;
}

// The seeds a new copy of `original` made under `parent` would draw, drawn for `copy`.
void Reseed(GameObject& copy, const GameObject& original, const engine::Transform* parent) {
    // Under an inactive parent a new copy would not wake, so it would draw no seeds either.
    if (parent && !parent->gameObject()->activeInHierarchy()) return;
    const std::vector<ParticleSystem*> made = original.GetComponentsInChildren<ParticleSystem>(true);
    if (made.empty()) return;
    const std::vector<ParticleSystem*> kept = copy.GetComponentsInChildren<ParticleSystem>(true);
    // Systems are paired by position, which relies on the copy still having the template's systems
    // in the same order.
    for (std::size_t i = 0; i < made.size() && i < kept.size(); ++i)
        if (WokenOnCopy(*made[i], original)) kept[i]->Reseed();
}

}  // namespace

PoolSpares::PoolSpares(engine::World& world)
    : m_endOfFrame(world.phases().Add(engine::FramePhase::EndOfFrame, [this] { KeepLeaving(); })) {}

engine::Transform* PoolSpares::Holder() {
    // Made on first use, and again if the holder has been destroyed.
    if (!m_holder) {
        GameObject* holder = GameObject::CreateDetached("Pool spares");
        holder->SetActive(false);
        m_holder = holder;
    }
    return m_holder->transform();
}

void PoolSpares::Store(int originalId, GameObject& copy, bool played) {
    copy.SetActive(false);
    copy.transform()->SetParent(Holder(), false);
    m_copies[originalId].push_back(Spare{engine::Handle<GameObject>(&copy), played});
}

void PoolSpares::Keep(const GameObject* original, GameObject* copy) {
    if (original && copy) Store(original->GetInstanceID(), *copy, false);
}

void PoolSpares::KeepInUse(const GameObject* original, GameObject* copy) {
    if (!original || !copy) return;
    copy->transform()->SetParent(nullptr, true);
    m_leaving.push_back(Leaving{original->GetInstanceID(), engine::Handle<GameObject>(copy)});
}

void PoolSpares::KeepLeaving() {
    if (m_leaving.empty()) return;
    std::vector<Leaving> leaving;
    // Deactivating a copy in Store can run component code, so the list is emptied first; anything
    // added meanwhile waits for the next frame's end.
    leaving.swap(m_leaving);
    for (const Leaving& entry : leaving)
        if (GameObject* copy = entry.copy.Get(); copy && !copy->markedForDestruction())
            Store(entry.originalId, *copy, true);
}

GameObject* PoolSpares::Take(const GameObject* original, engine::Transform* parent) {
    if (!original) return nullptr;
    auto it = m_copies.find(original->GetInstanceID());
    if (it == m_copies.end()) return nullptr;
    auto& copies = it->second;
    while (!copies.empty()) {
        // Taken by value, because pop_front destroys the queue's own entry.
        const Spare spare = copies.front();
        copies.pop_front();
        GameObject* copy = spare.copy.Get();
        if (!copy || copy->markedForDestruction()) continue;
        copy->transform()->SetParent(parent, false);
        // Comes after the move, when the copy already hangs under the parent that Reseed tests.
        if (spare.played) Reseed(*copy, *original, parent);
        return copy;
    }
    return nullptr;
}

std::size_t PoolSpares::Count(const GameObject* original) const {
    if (!original) return 0;
    auto it = m_copies.find(original->GetInstanceID());
    if (it == m_copies.end()) return 0;
    std::size_t n = 0;
    // Expired handles stay queued until Take drops them, so the queue's size could be too high.
    for (const Spare& spare : it->second)
        if (spare.copy) ++n;
    return n;
}

}  // namespace Corvane
