#include "engine/assets/PersistentEvent.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

PersistentEventBase::Dispatcher& TheDispatcher() {
    static PersistentEventBase::Dispatcher dispatcher = nullptr;
    return dispatcher;
}

}  // namespace

void PersistentEventBase::SetDispatcher(Dispatcher dispatcher) { TheDispatcher() = dispatcher; }

void PersistentEventBase::InvokePersistent(const Json& dynamic) const {
    if (m_calls.empty()) return;
    // A call may change this list (a handler rebinding the event): run what was there.
    const std::vector<PersistentCall> calls = m_calls;
    for (const PersistentCall& call : calls) {
        Object* target = call.target.Get();
        if (!target) {
            Log::Warning("Persistent call '" + call.method + "' skipped: its target is missing or destroyed");
            continue;
        }
        const Dispatcher dispatch = TheDispatcher();
        const Json& argument = call.argument.is_null() ? dynamic : call.argument;
        if (!dispatch || !dispatch(target, call.method, argument))
            Log::Warning("Persistent call '" + call.method + "' found no handler of that name on its target", target);
    }
}

}  // namespace engine
