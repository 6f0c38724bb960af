#include "engine/core/TypeRegistry.h"

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {
namespace {

// Lets the name maps be asked with a string_view without building a string per lookup.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct Registry {
    std::deque<TypeInfo> records;  // stable addresses
    std::vector<const TypeInfo*> order;
    // Lookups happen per component made or loaded, so none of them walks the whole list.
    std::unordered_map<std::type_index, TypeInfo*> byType;
    // Hashing a type_index hashes the type's whole mangled name; the name's address names one
    // type_info object, so a type found once is found again through it (see Find).
    std::unordered_map<const void*, const TypeInfo*> byNameAddress;
    // The first type registered under a full name.
    std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> byFullName;
    // Null when two types share the short name.
    std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> byShortName;
};

// Never destroyed: lookups may happen from static destructors.
Registry& TheRegistry() {
    static Registry* r = new Registry();
    return *r;
}

template <class Map> const TypeInfo* Lookup(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it != map.end() ? it->second : nullptr;
}

}  // namespace

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    Registry& r = TheRegistry();
    if (auto it = r.byType.find(info.type); it != r.byType.end()) return *it->second;
    const auto dot = info.fullName.rfind('.');
    info.name = dot == std::string::npos ? info.fullName : info.fullName.substr(dot + 1);
    r.records.push_back(std::move(info));
    TypeInfo& stored = r.records.back();
    r.order.push_back(&stored);
    r.byType.emplace(stored.type, &stored);
    r.byFullName.emplace(stored.fullName, &stored);
    auto [shortName, fresh] = r.byShortName.emplace(stored.name, &stored);
    if (!fresh) shortName->second = nullptr;
    return stored;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const Registry& r = TheRegistry();
    if (const TypeInfo* t = Lookup(r.byFullName, name)) return t;
    return Lookup(r.byShortName, name);
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Registry& r = TheRegistry();
    if (auto known = r.byNameAddress.find(type.name()); known != r.byNameAddress.end()) return known->second;
    auto it = r.byType.find(type);
    if (it == r.byType.end()) return nullptr;  // not kept: the type may be registered later
    r.byNameAddress.emplace(type.name(), it->second);
    return it->second;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() { return TheRegistry().order; }

}  // namespace engine
