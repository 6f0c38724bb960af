#pragma once
// How both physics worlds learn which proxies to rebuild before a query or a step, without
// looking at the colliders that did not move: the move log (engine/scene/MoveLog.h) names the
// objects whose transforms moved, and the colliders say when their own shape or parent changed.
// Everything is looked at only when the world asks for it (a body came or went), when the log
// forgot entries this world had not read, or when so much moved that one walk is cheaper.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/scene/MoveLog.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::detail {

// The members that touch colliders need engine/scene/Transform.h where they are used.

template <class TCollider> class ProxySync {
public:
    ProxySync() : m_place(MoveLog::End()) {}

    // Before the collider's proxy is built from its transform: every move after that is heard.
    void Add(TCollider& c) {
        c.transform()->Watch();
        m_byObject.emplace(c.gameObject(), &c);
    }
    void Remove(TCollider& c) {
        for (auto [it, end] = m_byObject.equal_range(c.gameObject()); it != end; ++it) {
            if (it->second == &c) {
                m_byObject.erase(it);
                break;
            }
        }
        m_changed.erase(std::remove(m_changed.begin(), m_changed.end(), &c), m_changed.end());
    }
    // The collider's shape or parent changed.
    void Changed(TCollider& c) { m_changed.push_back(&c); }
    // Whether a sync that is not asked to look at everything has anything to do.
    bool Pending() const { return m_place != MoveLog::End() || !m_changed.empty(); }

    // Calls one(collider) for each collider that may have moved or changed since the last sync
    // (some more than once, some that did not after all), or all() instead when everything is
    // to be looked at. Neither may move transforms or change colliders.
    template <class One, class All> void Sync(bool everything, One&& one, All&& all) {
        if (!everything && !Pending()) return;
        std::span<const GameObject* const> moved;
        const bool kept = MoveLog::Read(m_place, moved);
        if (everything || !kept || moved.size() > 16 + m_byObject.size() / 4) {
            m_changed.clear();
            all();
            return;
        }
        for (const GameObject* go : moved)
            for (auto [it, end] = m_byObject.equal_range(go); it != end; ++it) one(*it->second);
        for (TCollider* c : m_changed) one(*c);
        m_changed.clear();
    }

private:
    std::uint64_t m_place;
    std::unordered_multimap<const GameObject*, TCollider*> m_byObject;
    std::vector<TCollider*> m_changed;
};

}  // namespace engine::detail
