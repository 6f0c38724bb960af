#pragma once
// Turns text ids into the texts of the player's language.
//
// Seam: the table, the languages, placeholders and the language-change event are a later
// change. Until then the scene's engine holds one language's texts by id (m_Texts, content),
// and GetText answers from them with the casing applied; an unknown id, or no engine in the
// scene, gives "LOC_ERROR" (cased too) with the warning the real engine logs.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Modules/Core/ProtectedSingletonComponent.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane {

class LocalizationEngine : public ProtectedSingletonComponent<LocalizationEngine> {
public:
    enum class Case : int { Keep = 0, LowerCase = 1, UpperCase = 2, Capitalize = 3 };

    struct Entry {
        std::string id;
        std::string text;
        void VisitFields(engine::FieldVisitor& v) {
            v("id", id);
            v("text", text);
        }
    };

    static inline const std::string LOCALIZATION_ERROR = "LOC_ERROR";

    std::vector<Entry> m_Texts;

    static std::string GetText(std::string_view id, Case casing = Case::Keep);

    void VisitFields(engine::FieldVisitor& v) { v("m_Texts", m_Texts); }
};

inline std::span<const engine::EnumName> EnumNames(LocalizationEngine::Case) {
    using C = LocalizationEngine::Case;
    static constexpr engine::EnumName names[] = {
        {"Keep", C::Keep}, {"LowerCase", C::LowerCase}, {"UpperCase", C::UpperCase}, {"Capitalize", C::Capitalize}};
    return names;
}

}  // namespace Corvane
