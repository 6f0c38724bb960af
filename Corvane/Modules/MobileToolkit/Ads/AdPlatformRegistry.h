#pragma once
// The ad platforms the settings may name: a closed list of the adapters compiled in, filled at
// start-up (RegisterMobileToolkitTypes). A name from data only ever selects one of these; it
// never loads anything.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdPlatform.h"

namespace Corvane {

class AdPlatformRegistry {
public:
    using Factory = std::function<std::unique_ptr<AdPlatform>()>;

    // Under its full, dotted name ("Corvane.EditorFakeAdsPlatform"); the part after the last dot
    // is its short name. A second registration of a full name replaces the first.
    static void Register(std::string fullName, Factory factory);
    template <class T> static void Register(std::string fullName) {
        Register(std::move(fullName), [] { return std::unique_ptr<AdPlatform>(std::make_unique<T>()); });
    }
    // By full name, or by short name when exactly one registered platform has it.
    static bool Has(std::string_view name);
    // A new platform, or nullptr when the name matches none (or matches several short names).
    static std::unique_ptr<AdPlatform> Create(std::string_view name);
    // Forgets a registration (tests that register their own platforms).
    static void Unregister(std::string_view fullName);

private:
    struct Entry {
        std::string fullName;
        std::string shortName;
        Factory factory;
    };
    static std::vector<Entry>& Entries();
    static const Entry* Find(std::string_view name);
};

}  // namespace Corvane
