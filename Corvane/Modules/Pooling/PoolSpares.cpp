#include "Corvane/Modules/Pooling/PoolSpares.h"

#include "engine/scene/DestroyReprieve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Corvane {

using engine::GameObject;

PoolSpares::PoolSpares(engine::World& world)
    : m_endOfFrame(world.phases().Add(engine::FramePhase::EndOfFrame, [this] { KeepLeaving(); })) {}

engine::Transform* PoolSpares::Holder() {
    if (!m_holder) {
        GameObject* holder = GameObject::CreateDetached("Pool spares");
        holder->SetActive(false);
        m_holder = holder;
    }
    return m_holder->transform();
}

void PoolSpares::Keep(const GameObject* original, GameObject* copy) {
    if (!original || !copy) return;
    copy->SetActive(false);
    copy->transform()->SetParent(Holder(), false);
    m_copies[original->GetInstanceID()].emplace_back(copy);
}

void PoolSpares::KeepAfterFrame(const GameObject* original, GameObject* copy) {
    if (original && copy) m_leaving.push_back(Leaving{original->GetInstanceID(), copy});
}

void PoolSpares::KeepLeaving() {
    if (m_leaving.empty()) return;
    std::vector<Leaving> leaving;
    leaving.swap(m_leaving);
    for (const Leaving& entry : leaving) {
        GameObject* copy = entry.copy.Get();
        if (!copy || !copy->markedForDestruction()) continue;
        // Under the inactive holder it gets its OnDisable calls, as it would have going.
        if (!engine::SpareFromDestroy(copy, Holder())) continue;
        copy->SetActive(false);
        m_copies[entry.original].emplace_back(copy);
    }
}

GameObject* PoolSpares::Take(const GameObject* original, engine::Transform* parent) {
    if (!original) return nullptr;
    auto it = m_copies.find(original->GetInstanceID());
    if (it == m_copies.end()) return nullptr;
    auto& copies = it->second;
    while (!copies.empty()) {
        GameObject* copy = copies.front().Get();
        copies.pop_front();
        if (!copy || copy->markedForDestruction()) continue;
        copy->transform()->SetParent(parent, false);
        return copy;
    }
    return nullptr;
}

std::size_t PoolSpares::Count(const GameObject* original) const {
    if (!original) return 0;
    auto it = m_copies.find(original->GetInstanceID());
    if (it == m_copies.end()) return 0;
    std::size_t n = 0;
    for (const auto& copy : it->second)
        if (copy) ++n;
    return n;
}

}  // namespace Corvane
