/*
 * Attaches localisation to a text at run time, reusing the component already on its object if
 * there is one, and renders once id, variables and casing are all in place.
 */
#include "Corvane/Modules/Localization/LocalizationTools.h"

#include "Corvane/Modules/Localization/LocalizedTMPText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Corvane {

LocalizedTMPText* LocalizationTools::Localize(engine::Text* text, std::string textID, LocalizationEngine::Case casing,
                                              std::vector<std::string> variables) {
    LocalizedTMPText* localized = text->GetComponent<LocalizedTMPText>();
    if (!localized) localized = text->gameObject()->AddComponent<LocalizedTMPText>();
    localized->m_TextID = std::move(textID);
    localized->m_Variables = std::move(variables);
    localized->m_Case = casing;
    // Called directly because RefreshTextIfNeeded would skip a component that has already rendered
    // in the active language.
    localized->RefreshText();
    return localized;
}

}  // namespace Corvane
