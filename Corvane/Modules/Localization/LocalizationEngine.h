#pragma once
// Turns text ids into the texts of the player's language.
//
// The scene's engine parses its table (m_LocalizationCSV, a semicolon text asset: a header row
// "id;ENG;FRA;...", then one row per text id) once, when it wakes, and picks the language: the
// forced one when m_ForceLanguage is set (used even when the table lacks it), otherwise the
// system language (Chinese of any kind CHI, French FRA, German GER, Italian ITA, Spanish SPA,
// anything else ENG), ENG when the table has no column for it. Columns named after a Language
// member (exactly, any order) hold that language; other columns are ignored.
//
// Lookups undo the escapes ("\n" written as backslash n, U+FF01 as "!"). An empty cell falls
// back to the ENG cell (empty or not) with a warning; an unknown id or language column gives
// "LOC_ERROR" with a warning, as does every lookup without an engine in the scene or with a
// table that failed to parse (that failure is logged once, as an error, when the engine wakes).
// GetText fills "#key#" placeholders from key/value pairs in order (a value may bring in a later
// pair's placeholder), then applies the casing (to "LOC_ERROR" too).
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Modules/CSV/CSVFile.h"
#include "Corvane/Modules/Core/ProtectedSingletonComponent.h"
#include "Corvane/Modules/Localization/LanguageChangedEvent.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Event.h"

namespace Corvane {

class LocalizationEngine : public ProtectedSingletonComponent<LocalizationEngine> {
public:
    enum class Language : int { ENG = 0, FRA = 1, ITA = 2, SPA = 3, GER = 4, CHI = 5 };
    enum class Case : int { Keep = 0, LowerCase = 1, UpperCase = 2, Capitalize = 3 };
    static constexpr Language kLanguages[] = {Language::ENG, Language::FRA, Language::ITA,
                                              Language::SPA, Language::GER, Language::CHI};

    static inline const std::string LOCALIZATION_ERROR = "LOC_ERROR";

    // Raised after every SetLanguage with the new language.
    static LanguageChangedEvent<Language>& OnLanguageChanged();

    static void SetLanguage(Language language);
    static Language ActiveLanguage();
    static bool SupportsLanguage(Language language);
    static std::string GetRawText(std::string_view id);
    static std::string GetRawText(std::string_view id, Language language);
    static std::string GetText(std::string_view id, std::span<const std::string> variables = {});
    static std::string GetText(std::string_view id, Case casing, std::span<const std::string> variables = {});
    // Every text id in table order (parses the table first if needed).
    static std::vector<std::string> GetAllIDs();
    // Forgets the parsed table; the next initialisation parses it again.
    static void ResetCSV();

    // The casing alone (engine::ArgumentOutOfRangeError naming "casing" for another value).
    static std::string ApplyCase(std::string text, Case casing);
    static std::string_view NameOf(Language language);

    // Setters re-apply the forced or system language at once, unless the game is quitting.
    void SetForceLanguage(bool value);
    void SetForcedLanguage(Language value);

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v);

    engine::Handle<engine::TextAsset> m_LocalizationCSV;
    bool m_ForceLanguage = false;
    Language m_ForcedLanguage = Language::ENG;

private:
    void Initialize();
    void ApplyLanguage();
    static Language SystemLanguagePick();
    std::optional<std::string> Cell(std::string_view id, Language language) const;

    std::unique_ptr<CSVFileWithLineAndColumnHeaders> m_parsedCSV;
    bool m_parseFailed = false;
    std::map<Language, bool> m_supportsLanguage;
    Language m_activeLanguage = Language::ENG;
    bool m_quitting = false;
    engine::Subscription m_quitSubscription;
};

inline std::span<const engine::EnumName> EnumNames(LocalizationEngine::Language) {
    using L = LocalizationEngine::Language;
    static constexpr engine::EnumName names[] = {{"ENG", L::ENG}, {"FRA", L::FRA}, {"ITA", L::ITA},
                                                 {"SPA", L::SPA}, {"GER", L::GER}, {"CHI", L::CHI}};
    return names;
}

inline std::span<const engine::EnumName> EnumNames(LocalizationEngine::Case) {
    using C = LocalizationEngine::Case;
    static constexpr engine::EnumName names[] = {
        {"Keep", C::Keep}, {"LowerCase", C::LowerCase}, {"UpperCase", C::UpperCase}, {"Capitalize", C::Capitalize}};
    return names;
}

}  // namespace Corvane
