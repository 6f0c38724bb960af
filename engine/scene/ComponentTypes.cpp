#include "engine/scene/ComponentTypes.h"

#include <array>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

struct Table {
    std::deque<ComponentTraits> records;  // stable addresses
    std::unordered_map<std::type_index, ComponentTraits*> byType;
    // Every component made or copied looks its type up, and hashing a type_index hashes the
    // type's whole mangled name: the name's address says the same for one type_info object, so
    // the lookups found once go through it. Filled on first lookup, so a type_info object of
    // another library for the same type still finds its record by name.
    mutable std::unordered_map<const void*, ComponentTraits*> byNameAddress;
    // The same, first in a small table by that address: a level's copy looks up a few dozen
    // types thousands of times. Records never move, so an entry stays right.
    struct Recent {
        const void* name = nullptr;
        ComponentTraits* traits = nullptr;
    };
    mutable std::array<Recent, 64> recent{};
};

ComponentTraits* FindIn(const Table& t, std::type_index type) {
    const void* name = type.name();
    Table::Recent& recent = t.recent[(reinterpret_cast<std::uintptr_t>(name) >> 3) % t.recent.size()];
    if (recent.name == name) return recent.traits;
    ComponentTraits* found = nullptr;
    if (auto it = t.byNameAddress.find(name); it != t.byNameAddress.end()) {
        found = it->second;
    } else if (auto byType = t.byType.find(type); byType != t.byType.end()) {
        found = byType->second;
        t.byNameAddress.emplace(name, found);
    } else {
        return nullptr;
    }
    recent = Table::Recent{name, found};
    return found;
}

Table& TheTable() {
    static Table t;
    return t;
}

}  // namespace

const ComponentTraits& ComponentTypes::Add(ComponentTraits traits) {
    Table& t = TheTable();
    auto it = t.byType.find(traits.type);
    if (it != t.byType.end()) {
        // Made by SetCloner first: keep its cloner, take the rest.
        ComponentTraits& existing = *it->second;
        ComponentCloner cloner = std::move(existing.cloner);
        existing = std::move(traits);
        if (cloner) existing.cloner = std::move(cloner);
        return existing;
    }
    t.records.push_back(std::move(traits));
    ComponentTraits& stored = t.records.back();
    t.byType.emplace(stored.type, &stored);
    return stored;
}

const ComponentTraits* ComponentTypes::Find(std::type_index type) { return FindIn(TheTable(), type); }

void ComponentTypes::SetCloner(std::type_index type, ComponentCloner cloner) {
    Table& t = TheTable();
    if (ComponentTraits* found = FindIn(t, type)) {
        found->cloner = std::move(cloner);
        return;
    }
    ComponentTraits traits{type, callbacks::kAll, false, 0, nullptr, nullptr, {}, nullptr};
    traits.cloner = std::move(cloner);
    t.records.push_back(std::move(traits));
    t.byType.emplace(type, &t.records.back());
}

int ComponentTypes::ExecutionOrder(std::type_index type, const ComponentTraits* traits) {
    // Only a found record is kept: a type may be registered after its first component was made.
    const TypeInfo* info = traits ? traits->registered : nullptr;
    if (!info) {
        const bool own = traits && traits->type == type;
        const std::size_t registered = TypeRegistry::All().size();
        if (!own || traits->unregisteredAmong != registered) {
            info = TypeRegistry::Find(type);
            if (own) {
                traits->registered = info;
                traits->unregisteredAmong = info ? static_cast<std::size_t>(-1) : registered;
            }
        }
    }
    if (info) return info->executionOrder;
    if (traits && traits->hasStaticOrder) return traits->staticOrder;
    return 0;
}

std::unique_ptr<Component> ComponentTypes::Clone(const Component& source, CloneContext& context) {
    const std::type_index type(typeid(source));
    const ComponentTraits* traits = Find(type);
    if (traits && traits->cloner) return traits->cloner(source, context);
    if (traits && traits->make) return traits->make();
    if (const TypeInfo* info = TypeRegistry::Find(type); info && info->factory) {
        std::unique_ptr<Object> made = info->factory();
        if (auto* c = dynamic_cast<Component*>(made.get())) {
            made.release();
            return std::unique_ptr<Component>(c);
        }
    }
    Log::Warning("Instantiate: no way to copy a component of type " + Demangle(typeid(source).name()) +
                     "; the copy goes without it",
                 &source);
    return nullptr;
}

}  // namespace engine
