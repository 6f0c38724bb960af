#pragma once
// Work that modules above the scene layer add to a frame phase.
//
//   Subscription m_hook = world.phases().Add(FramePhase::PhysicsStep, [this] { Step(); });
//
// Hooks of a phase run by `order` (lower first), then in order of addition. The returned
// Subscription removes the hook when it ends (a module keeps it in its per-world service).
// Adding or removing during a run takes effect from the next run of that phase. An exception
// escaping a hook is logged and the frame goes on.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/FramePhase.h"

namespace engine {

class PhaseHooks {
public:
    PhaseHooks();
    ~PhaseHooks();
    PhaseHooks(const PhaseHooks&) = delete;
    PhaseHooks& operator=(const PhaseHooks&) = delete;

    [[nodiscard]] Subscription Add(FramePhase phase, std::function<void()> fn, int order = 0);
    void Run(FramePhase phase);
    std::size_t Count(FramePhase phase) const;

private:
    struct Entry {
        int order;
        std::uint64_t token;
        std::function<void()> fn;
    };
    struct State {
        std::array<std::vector<Entry>, kFramePhaseCount> lists;
        std::array<bool, kFramePhaseCount> running{};
        std::array<bool, kFramePhaseCount> dirty{};  // removed entries left empty during a run
        std::vector<std::pair<int, Entry>> added;    // added during a run
        std::uint64_t nextToken = 0;
    };
    static void Remove(void* state, std::uint64_t token);
    static void Insert(State& s, int phase, Entry e);
    std::shared_ptr<State> m_state;
};

}  // namespace engine
