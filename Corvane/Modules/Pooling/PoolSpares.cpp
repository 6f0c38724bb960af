#include "Corvane/Modules/Pooling/PoolSpares.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Corvane {

using engine::GameObject;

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
