#pragma once
// Small helpers the lifecycle's files share (Lifecycle.cpp, LifecycleDestroy.cpp).
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

inline Component* ResolveComponent(ObjectId id) { return static_cast<Component*>(Object::Resolve(id)); }
inline GameObject* ResolveObject(ObjectId id) { return static_cast<GameObject*>(Object::Resolve(id)); }

inline std::vector<ObjectId> ComponentIds(const GameObject& go) {
    std::vector<ObjectId> ids;
    ids.reserve(go.componentCount());
    for (std::size_t i = 0; i < go.componentCount(); ++i) ids.push_back(go.componentAt(i)->Id());
    return ids;
}

template <class F> inline void Call(Component& c, F&& f) { GuardedCall(std::forward<F>(f), &c); }

}  // namespace engine::detail
