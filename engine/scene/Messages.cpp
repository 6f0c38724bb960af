/*
 * Keeps a process-wide table from handler name to the handlers registered under it, one per type.
 * Find picks the entry that fits the target's dynamic type, and Call checks the argument against
 * that entry before invoking it.
 */
#include "engine/scene/Messages.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

struct Registry {
    std::unordered_map<std::string, std::vector<MessageHandler>> byName;
    std::size_t count = 0;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

const char* ArgName(std::size_t index) {
    switch (index) {
        case 0: return "no argument";
        case 1: return "int";
        case 2: return "float";
        case 3: return "bool";
        case 4: return "string";
    }
    return "?";
}

}  // namespace

void MessageRegistry::Add(MessageHandler handler) {
    Registry& r = TheRegistry();
    auto& list = r.byName[handler.name];
    for (auto& existing : list) {
        // Registering a type again under the same name replaces its handler in place, so its rank
        // in the list and the count stay as they were.
        if (existing.type == handler.type) {
            existing = std::move(handler);
            return;
        }
    }
    list.push_back(std::move(handler));
    ++r.count;
}

const MessageHandler* MessageRegistry::Find(const Object& target, std::string_view name) {
    const Registry& r = TheRegistry();
    auto it = r.byName.find(std::string(name));
    if (it == r.byName.end()) return nullptr;
    const std::type_index exact(typeid(target));
    const MessageHandler* first = nullptr;
    for (const MessageHandler& h : it->second) {
        if (h.type == exact) return &h;
        // Without an exact match the earliest registered fitting handler wins, even if a later one
        // belongs to a closer base.
        if (!first && h.isInstance(&target)) first = &h;
    }
    return first;
}

bool MessageRegistry::Call(const MessageHandler& handler, Object& target, const MessageArg& arg) {
    // An int handler (1) given a float (2) is refused, not converted; this also keeps std::get in
    // the handler from throwing.
    if (handler.argIndex != 0 && static_cast<int>(arg.index()) != handler.argIndex) {
        Log::Error("Failed to call function " + handler.name + " of class " + Demangle(typeid(target).name()) +
                       ": it takes " + ArgName(static_cast<std::size_t>(handler.argIndex)) + ", was given " +
                       ArgName(arg.index()),
                   &target);
        return false;
    }
    handler.call(target, arg);
    return true;
}

std::size_t MessageRegistry::Count() { return TheRegistry().count; }

}  // namespace engine
