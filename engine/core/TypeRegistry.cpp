#include "engine/core/TypeRegistry.h"

#include <deque>

#include "engine/core/Object.h"

namespace engine {
namespace {

struct Registry {
    std::deque<TypeInfo> records;  // stable addresses
    std::vector<const TypeInfo*> order;
};

// Never destroyed: lookups may happen from static destructors.
Registry& TheRegistry() {
    static Registry* r = new Registry();
    return *r;
}

}  // namespace

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    Registry& r = TheRegistry();
    for (TypeInfo& existing : r.records)
        if (existing.type == info.type) return existing;
    const auto dot = info.fullName.rfind('.');
    info.name = dot == std::string::npos ? info.fullName : info.fullName.substr(dot + 1);
    r.records.push_back(std::move(info));
    r.order.push_back(&r.records.back());
    return r.records.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const Registry& r = TheRegistry();
    for (const TypeInfo* t : r.order)
        if (t->fullName == name) return t;
    const TypeInfo* found = nullptr;
    for (const TypeInfo* t : r.order) {
        if (t->name == name) {
            if (found) return nullptr;  // ambiguous short name
            found = t;
        }
    }
    return found;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    for (const TypeInfo* t : TheRegistry().order)
        if (t->type == type) return t;
    return nullptr;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() { return TheRegistry().order; }

}  // namespace engine
