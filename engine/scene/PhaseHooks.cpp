/*
 * Runs callbacks per frame phase, in ascending order value. Add hands back a Subscription that
 * refers weakly to the shared state and reaches Remove by token. While a phase runs, its list
 * keeps its length and positions: additions wait in a side list and removals only blank the entry.
 * Run applies both once its loop ends.
 */
#include "engine/scene/PhaseHooks.h"

#include <algorithm>

#include "engine/core/Guard.h"

namespace engine {

const char* FramePhaseName(FramePhase phase) {
    static constexpr const char* kNames[] = {
        "FrameStart",   "PollInput",   "PlatformCallbacks", "UIEvents",   "Start",
        "FixedUpdate",  "PhysicsStep", "PhysicsContacts",   "Update",     "Routines",
        "DelayedCalls", "Tweens",      "Animators",         "LateUpdate", "ParticlesAndAudio",
        "Layout",       "Render",      "EndOfFrame",        "Destroys",   "FrameEnd",
    };
    const int i = static_cast<int>(phase);
    return i >= 0 && i < kFramePhaseCount ? kNames[i] : "?";
}

PhaseHooks::PhaseHooks() : m_state(std::make_shared<State>()) {}
PhaseHooks::~PhaseHooks() = default;

void PhaseHooks::Insert(State& s, int phase, Entry e) {
    auto& list = s.lists[static_cast<std::size_t>(phase)];
    // upper_bound places a new entry after those of equal order: adding order 0 to orders 0, 0, 5
    // lands at index 2, so ties run in insertion order.
    auto at =
        std::upper_bound(list.begin(), list.end(), e.order, [](int order, const Entry& x) { return order < x.order; });
    list.insert(at, std::move(e));
}

Subscription PhaseHooks::Add(FramePhase phase, std::function<void()> fn, int order) {
    State& s = *m_state;
    const int p = static_cast<int>(phase);
    if (p < 0 || p >= kFramePhaseCount || !fn) return {};
    Entry e{order, ++s.nextToken, std::move(fn)};
    const std::uint64_t token = e.token;
    // Inserting now could reallocate the list or shift entries under Run's loop, so a hook added
    // to its own running phase first runs the next time that phase does.
    if (s.running[static_cast<std::size_t>(p)])
        s.added.emplace_back(p, std::move(e));
    else
        Insert(s, p, std::move(e));
    return Subscription(std::weak_ptr<void>(m_state), &PhaseHooks::Remove, token);
}

void PhaseHooks::Remove(void* state, std::uint64_t token) {
    State& s = *static_cast<State*>(state);
    for (std::size_t p = 0; p < s.lists.size(); ++p) {
        auto& list = s.lists[p];
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].token != token) continue;
            if (s.running[p]) {
                list[i].fn = nullptr;  // dropped after the run
                s.dirty[p] = true;
            } else {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }
    // A hook removed while still waiting to be inserted never runs.
    for (auto it = s.added.begin(); it != s.added.end(); ++it) {
        if (it->second.token == token) {
            s.added.erase(it);
            return;
        }
    }
}

void PhaseHooks::Run(FramePhase phase) {
    const auto p = static_cast<std::size_t>(phase);
    // Most phases have no hook: they cost a look, not the two atomic counts of holding the state.
    if (p >= m_state->lists.size() || m_state->lists[p].empty()) return;
    // A hook may destroy the PhaseHooks object; this copy keeps the lists alive until the run
    // ends.
    std::shared_ptr<State> keep = m_state;
    State& s = *keep;
    s.running[p] = true;
    auto& list = s.lists[p];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (list[i].fn) GuardedCall(list[i].fn);
    }
    s.running[p] = false;
    if (s.dirty[p]) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return !e.fn; }), list.end());
        s.dirty[p] = false;
    }
    if (!s.added.empty()) {
        for (auto it = s.added.begin(); it != s.added.end();) {
            // Entries for another phase stay queued: that phase is still running further up the
            // call stack and takes them when it finishes.
            if (static_cast<std::size_t>(it->first) == p) {
                Insert(s, it->first, std::move(it->second));
                it = s.added.erase(it);
            } else {
                ++it;
            }
        }
    }
}

std::size_t PhaseHooks::Count(FramePhase phase) const {
    const auto p = static_cast<std::size_t>(phase);
    if (p >= m_state->lists.size()) return 0;
    std::size_t n = 0;
    // Blanked entries are left out and waiting ones added below, so the number holds even in the
    // middle of a run.
    for (const Entry& e : m_state->lists[p]) n += e.fn != nullptr;
    for (const auto& a : m_state->added) n += static_cast<std::size_t>(a.first) == p;
    return n;
}

}  // namespace engine
