/*
 * Finds the consent texts for the panels: the project type gives a prefix, the device language a
 * suffix, and the resource of that name is parsed as JSON. Failures come back as a null document,
 * which Text reads as empty strings, so callers need no checks of their own.
 */
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRCommons.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Application.h"
#include "engine/scene/World.h"

namespace Corvane {

const std::map<ProjectType, std::string>& GDPRCommons::LOCALIZATION_PREFIXES() {
    static const std::map<ProjectType, std::string> prefixes{{ProjectType::Production, "gdpr_"},
                                                             {ProjectType::VZero, "gdpr_"}};
    return prefixes;
}

ProjectType GDPRCommons::CurrentProjectType() {
    // Without a world the manager is not asked for at all.
    if (!engine::World::TryCurrent()) return ProjectType::Production;
    const MobileToolkitManager* manager = MobileToolkitManager::Instance();
    return manager ? manager->GetProjectType() : ProjectType::Production;
}

std::string GDPRCommons::ResourceName(ProjectType projectType) {
    // Both known types share one prefix, so VZero on a French device also gives "gdpr_fr"; a type
    // outside the map gives an empty name.
    const auto it = LOCALIZATION_PREFIXES().find(projectType);
    if (it == LOCALIZATION_PREFIXES().end()) return {};
    return it->second + (engine::Application::systemLanguage() == engine::SystemLanguage::French ? "fr" : "en");
}

engine::Json GDPRCommons::GetLocalizationDictionary(ProjectType projectType) {
    const std::string name = ResourceName(projectType);
    if (name.empty() || !engine::World::TryCurrent()) return nullptr;
    const engine::TextAsset* asset = engine::Resources::Load<engine::TextAsset>(name);
    if (!asset) {
        Debug::LogWarning("[GDPR] No consent texts \"" + name + "\": the panels show empty texts");
        return nullptr;
    }
    // Parsing with exceptions off returns a discarded value for broken text, which is tested next;
    // the last argument allows comments in the document.
    engine::Json document = engine::Json::parse(asset->text(), nullptr, false, true);
    if (document.is_discarded()) {
        Debug::LogWarning("[GDPR] The consent texts \"" + name + "\" are not JSON: the panels show empty texts");
        return nullptr;
    }
    return document;
}

// Checks the type at each level before going deeper, so a null document, a group that is not an
// object or a number in place of a text gives "".
std::string GDPRCommons::Text(const engine::Json& document, std::string_view group, std::string_view key) {
    if (!document.is_object()) return {};
    const auto g = document.find(std::string(group));
    if (g == document.end() || !g->is_object()) return {};
    const auto k = g->find(std::string(key));
    if (k == g->end() || !k->is_string()) return {};
    return k->get<std::string>();
}

}  // namespace Corvane
