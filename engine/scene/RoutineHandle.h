#pragma once
// What a component keeps of its routines and hands out for them, apart from the coroutine
// machinery (Routine.h), so that every component header need not see it.
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

// Names a started routine on its host; reads as not running once it ended or was stopped.
struct RoutineHandle {
    ObjectId host;
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

namespace detail {

struct RoutineState;

// The roots hosted by one component (a second intrusive link).
struct HostedRoutines {
    RoutineState* head = nullptr;
    RoutineState* tail = nullptr;
    void PushBack(RoutineState& s);
    void Remove(RoutineState& s);
};

}  // namespace detail

}  // namespace engine
