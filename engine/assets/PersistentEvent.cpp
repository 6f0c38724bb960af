#include "engine/assets/PersistentEvent.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"

namespace engine {
namespace {

// The argument in the form the handler takes (content writes 3 for a float handler too).
MessageArg ArgumentFor(const MessageHandler& handler, const Json& a) {
    switch (handler.argIndex) {
        case 1:
            if (a.is_number_integer()) return a.get<int>();
            if (a.is_number_float() && a.get<double>() == static_cast<int>(a.get<double>()))
                return static_cast<int>(a.get<double>());
            break;
        case 2:
            if (a.is_number()) return a.get<float>();
            break;
        case 3:
            if (a.is_boolean()) return a.get<bool>();
            break;
        case 4:
            if (a.is_string()) return a.get<std::string>();
            break;
        default: return {};
    }
    if (a.is_boolean()) return a.get<bool>();
    if (a.is_number_integer()) return a.get<int>();
    if (a.is_number()) return a.get<float>();
    if (a.is_string()) return a.get<std::string>();
    return {};
}

// Through the named-handler registry: the target itself, or for an object target the first of
// its components that has a handler of that name.
bool DispatchByName(Object* target, std::string_view method, const Json& argument) {
    if (const MessageHandler* h = MessageRegistry::Find(*target, method))
        return MessageRegistry::Call(*h, *target, ArgumentFor(*h, argument)), true;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        for (std::size_t i = 0; i < go->componentCount(); ++i) {
            Component* c = go->componentAt(i);
            if (const MessageHandler* h = MessageRegistry::Find(*c, method)) {
                MessageRegistry::Call(*h, *c, ArgumentFor(*h, argument));
                return true;
            }
        }
    }
    return false;
}

PersistentEventBase::Dispatcher& TheDispatcher() {
    static PersistentEventBase::Dispatcher dispatcher = &DispatchByName;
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
