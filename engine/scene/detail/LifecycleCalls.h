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

// The ids of an object's components when the walk began, so callbacks that add or destroy
// components do not disturb it. Most objects have a few: those stay off the heap.
class ComponentIdList {
public:
    explicit ComponentIdList(const GameObject& go) : m_size(go.componentCount()) {
        ObjectId* ids = m_inline;
        if (m_size > kInline) {
            m_heap.resize(m_size);
            ids = m_heap.data();
        }
        for (std::size_t i = 0; i < m_size; ++i) ids[i] = go.componentAt(i)->Id();
    }
    ComponentIdList(const ComponentIdList&) = delete;
    ComponentIdList& operator=(const ComponentIdList&) = delete;
    const ObjectId* begin() const { return m_size > kInline ? m_heap.data() : m_inline; }
    const ObjectId* end() const { return begin() + m_size; }

private:
    static constexpr std::size_t kInline = 8;
    std::size_t m_size;
    ObjectId m_inline[kInline];
    std::vector<ObjectId> m_heap;
};

inline ComponentIdList ComponentIds(const GameObject& go) { return ComponentIdList(go); }

template <class F> inline void Call(Component& c, F&& f) { GuardedCall(std::forward<F>(f), &c); }

}  // namespace engine::detail
