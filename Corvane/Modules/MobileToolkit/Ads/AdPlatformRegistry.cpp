/*
 * Keeps one process-wide list of ad platform factories and looks them up by name. Register works
 * out the short name once and stores it beside the full one. Has and Create both go through Find,
 * so they agree on which names are valid.
 */
#include "Corvane/Modules/MobileToolkit/Ads/AdPlatformRegistry.h"

#include <algorithm>

namespace Corvane {

std::vector<AdPlatformRegistry::Entry>& AdPlatformRegistry::Entries() {
    // Built on the first call, so registering during static initialisation also works.
    static std::vector<Entry> entries;
    return entries;
}

void AdPlatformRegistry::Register(std::string fullName, Factory factory) {
    const std::size_t dot = fullName.rfind('.');
    std::string shortName = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    for (Entry& e : Entries()) {
        if (e.fullName == fullName) {
            e.factory = std::move(factory);
            return;
        }
    }
    Entries().push_back({std::move(fullName), std::move(shortName), std::move(factory)});
}

void AdPlatformRegistry::Unregister(std::string_view fullName) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.fullName == fullName; });
}

const AdPlatformRegistry::Entry* AdPlatformRegistry::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    const Entry* byShort = nullptr;
    int shortMatches = 0;
    for (const Entry& e : Entries()) {
        // A full name wins at once, even if short names matched earlier in the list.
        if (e.fullName == name) return &e;
        if (e.shortName == name) {
            byShort = &e;
            ++shortMatches;
        }
    }
    // With "A.Fake" and "B.Fake" registered, "Fake" counts two matches and gives null rather than
    // whichever came first.
    return shortMatches == 1 ? byShort : nullptr;
}

bool AdPlatformRegistry::Has(std::string_view name) { return Find(name) != nullptr; }

std::unique_ptr<AdPlatform> AdPlatformRegistry::Create(std::string_view name) {
    const Entry* e = Find(name);
    return e ? e->factory() : nullptr;
}

}  // namespace Corvane
