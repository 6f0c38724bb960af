/*
 * Collects callables under a mutex and runs them in posting order on whichever thread calls Drain.
 */
#include "engine/scene/MainThreadQueue.h"

#include "engine/core/Guard.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_pending.empty()) return;
        m_running.swap(m_pending);
    }
    // The lock is released by now, so an item can call Post without deadlocking.
    for (auto& fn : m_running) GuardedCall(fn);
    m_running.clear();
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

}  // namespace engine
