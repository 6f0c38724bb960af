#pragma once
// The consent texts: a JSON text resource per language, "gdpr_fr" on a French device and
// "gdpr_en" on every other, each an object with a "gdpr" and a "managedata" object of texts.
// A missing resource, a document that does not parse, or a missing key reads as "".
#include <map>
#include <string>
#include <string_view>

#include "Corvane/Modules/MobileToolkit/ProjectType.h"
#include "engine/assets/Json.h"

namespace Corvane {

class GDPRCommons {
public:
    // The text-resource prefix of each project type.
    static const std::map<ProjectType, std::string>& LOCALIZATION_PREFIXES();

    // "gdpr_fr" or "gdpr_en" by the system language ("" for an unknown project type).
    static std::string ResourceName(ProjectType projectType);
    // The toolkit manager's project type (Production without a manager).
    static ProjectType CurrentProjectType();
    // The parsed document (null when there is none or it does not parse, with a warning).
    static engine::Json GetLocalizationDictionary(ProjectType projectType);
    // document[group][key] when it is a text, else "".
    static std::string Text(const engine::Json& document, std::string_view group, std::string_view key);
};

}  // namespace Corvane
