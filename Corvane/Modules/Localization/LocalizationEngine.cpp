#include "Corvane/Modules/Localization/LocalizationEngine.h"

#include "Corvane/Modules/Core/Debug.h"
#include "engine/compat/InvariantCase.h"
#include "engine/compat/Utf.h"

namespace Corvane {

namespace {

std::string Capitalized(const std::string& text) {
    if (text.empty()) return text;
    const std::u32string points = engine::Utf::Utf8ToUtf32(text);
    std::u32string out;
    out.reserve(points.size());
    out.push_back(engine::InvariantCase::ToUpper(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) out.push_back(engine::InvariantCase::ToLower(points[i]));
    return engine::Utf::Utf32ToUtf8(out);
}

std::string Cased(std::string text, LocalizationEngine::Case casing) {
    switch (casing) {
        case LocalizationEngine::Case::Keep: return text;
        case LocalizationEngine::Case::LowerCase: return engine::InvariantCase::ToLower(text);
        case LocalizationEngine::Case::UpperCase: return engine::InvariantCase::ToUpper(text);
        case LocalizationEngine::Case::Capitalize: return Capitalized(text);
    }
    return text;
}

}  // namespace

std::string LocalizationEngine::GetText(std::string_view id, Case casing) {
    if (const LocalizationEngine* engine = _Instance()) {
        for (const Entry& e : engine->m_Texts)
            if (e.id == id) return Cased(e.text, casing);
    }
    Debug::LogWarning("[Localization] Trying to get unknown text with id " + std::string(id));
    return Cased(LOCALIZATION_ERROR, casing);
}

}  // namespace Corvane
