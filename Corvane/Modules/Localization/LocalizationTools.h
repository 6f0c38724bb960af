#pragma once
// Localising a text at run time.
#include <string>
#include <vector>

#include "Corvane/Modules/Localization/LocalizationEngine.h"

namespace engine {
class Text;
}

namespace Corvane {

class LocalizedTMPText;

class LocalizationTools {
public:
    // The text's LocalizedTMPText (added when missing) takes the id, variables and casing and
    // renders at once; it renders again before its first frame if it is new.
    static LocalizedTMPText* Localize(engine::Text* text, std::string textID,
                                      LocalizationEngine::Case casing = LocalizationEngine::Case::Keep,
                                      std::vector<std::string> variables = {});
};

}  // namespace Corvane
