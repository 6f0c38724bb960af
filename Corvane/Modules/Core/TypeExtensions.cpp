/*
 * Keeps one process-wide list of type entries; registration appends to it and the lookups scan it
 * from front to back. Static initialisers are stored with their entry and run only on request,
 * guarded by a flag in the entry.
 */
#include "Corvane/Modules/Core/TypeExtensions.h"

#include <algorithm>

namespace Corvane {

// The function-local static is built on first use, so registrations made while other static
// objects are being set up already find a list.
std::vector<TypeExtensions::TypeEntry>& TypeExtensions::Entries() {
    static std::vector<TypeEntry> entries;
    return entries;
}

void TypeExtensions::Add(TypeEntry entry) {
    auto& entries = Entries();
    for (const TypeEntry& e : entries)
        if (e.type == entry.type) return;
    entries.push_back(std::move(entry));
}

std::vector<std::type_index> TypeExtensions::GetAllInheritedTypes(std::type_index base) {
    std::vector<std::type_index> found;
    for (const TypeEntry& e : Entries())
        if (e.type == base || std::find(e.bases.begin(), e.bases.end(), base) != e.bases.end()) found.push_back(e.type);
    return found;
}

// A type that was never registered falls out of the loop with no effect.
void TypeExtensions::CallStaticConstructor(std::type_index type) {
    for (TypeEntry& e : Entries()) {
        if (e.type != type) continue;
        if (e.constructed) return;
        e.constructed = true;  // first, so an initialiser that asks again does not run twice
        if (e.staticConstructor) e.staticConstructor();
        return;
    }
}

std::string TypeExtensions::NameOf(std::type_index type) {
    for (const TypeEntry& e : Entries())
        if (e.type == type) return e.name;
    return {};
}

void TypeExtensions::Clear() { Entries().clear(); }

}  // namespace Corvane
