#pragma once
// Delayed calls of a world (Component::Invoke and friends), run in the DelayedCalls phase.
//
// Scaled time. A call fires in the first frame after the one it was scheduled in whose time has
// reached its due time (so a delay <= 0 fires on the next frame); calls due in one frame run by
// due time, then in scheduling order. A repeating call is due again `rate` seconds after its last
// due time, at most once per frame. A pending call survives disable and deactivation of its
// component and ends on cancel or when the component is destroyed (a component marked for
// destruction gets no more calls). A call by name that finds no handler logs an error and ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Time.h"

namespace engine {

class Component;

class DelayedCalls {
public:
    explicit DelayedCalls(const TimeState& time) : m_time(time) {}

    // rate < 0: once. By handler name when fn is empty.
    void Schedule(Component& target, std::string name, std::function<void()> fn, float delay, float rate);
    void Cancel(const Component& target, std::string_view name);
    void CancelAll(const Component& target);
    bool IsPending(const Component& target, std::string_view name) const;
    bool IsPending(const Component& target) const;
    std::size_t Count() const;

    void Run();

private:
    struct Call {
        ObjectId target;
        const Component* key;
        std::string name;
        std::shared_ptr<const std::function<void()>> fn;  // shared: a run holds it without copying
        double due;
        float rate;
        std::uint64_t seq;
        std::int64_t frame;  // scheduled (or last fired) in this frame
        bool live;
    };
    void Compact();

    const TimeState& m_time;
    std::vector<Call> m_calls;
    std::vector<std::size_t> m_due;  // scratch, keeps its capacity
    std::uint64_t m_nextSeq = 0;
    std::size_t m_dead = 0;
    bool m_running = false;
};

}  // namespace engine
