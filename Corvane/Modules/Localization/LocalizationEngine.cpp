/*
 * Looks up texts in a CSV table with one line for each id and one column for each language. Awake
 * parses the table, notes which languages have a column, then picks a language and announces it.
 * Static calls go through the instance: GetText fetches a cell, falls back to English where it is
 * empty, fills in variables and applies casing. Lookups never parse by themselves, so Initialize
 * must have run first.
 */
#include "Corvane/Modules/Localization/LocalizationEngine.h"

#include "Corvane/Modules/CSV/CSVParser.h"
#include "Corvane/Modules/Core/Debug.h"
#include "engine/compat/Errors.h"
#include "engine/compat/InvariantCase.h"
#include "engine/compat/Utf.h"
#include "engine/platform/Application.h"

namespace Corvane {

namespace {

// Works on whole code points, since changing single UTF-8 bytes would break accented letters.
// "hELLO wORLD" becomes "Hello world": only the very first letter is raised.
std::string Capitalized(const std::string& text) {
    if (text.empty()) return text;
    const std::u32string points = engine::Utf::Utf8ToUtf32(text);
    std::u32string out;
    out.reserve(points.size());
    out.push_back(engine::InvariantCase::ToUpper(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) out.push_back(engine::InvariantCase::ToLower(points[i]));
    return engine::Utf::Utf32ToUtf8(out);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // can't loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Unescaped(std::string text) {
    // The table holds a backslash followed by n, two characters, which become one line break here.
    ReplaceAll(text, "\\n", "\n");
    ReplaceAll(text, "\xEF\xBC\x81", "!");  // U+FF01
    return text;
}

}  // namespace

LanguageChangedEvent<LocalizationEngine::Language>& LocalizationEngine::OnLanguageChanged() {
    // The event is built on first use and belongs to no instance, so handlers can subscribe before
    // an engine exists and stay subscribed after it is gone.
    static LanguageChangedEvent<Language> event;
    return event;
}

// These names double as the table's column headers, so renaming an enum entry cuts it off from its
// column.
std::string_view LocalizationEngine::NameOf(Language language) {
    for (const engine::EnumName& n : EnumNames(language))
        if (n.value == static_cast<std::int64_t>(language)) return n.name;
    return "ENG";
}

std::string LocalizationEngine::ApplyCase(std::string text, Case casing) {
    switch (casing) {
        case Case::Keep: return text;
        case Case::LowerCase: return engine::InvariantCase::ToLower(text);
        case Case::UpperCase: return engine::InvariantCase::ToUpper(text);
        case Case::Capitalize: return Capitalized(text);
    }
    // Reached when casing holds none of the values handled above.
    throw engine::ArgumentOutOfRangeError(
        "Specified argument was out of the range of valid values. (Parameter 'casing')");
}

void LocalizationEngine::Awake() {
    m_quitSubscription = engine::Application::quitting().Subscribe([this] { m_quitting = true; }, this);
    // The table must be read before a language is picked, because the pick depends on which
    // columns were found.
    Initialize();
    ApplyLanguage();
}

// The quit handler captures this object, so it is dropped before the object goes away.
void LocalizationEngine::OnDestroy() { m_quitSubscription.Reset(); }

void LocalizationEngine::Initialize() {
    // A failure is remembered as well as a success, so a bad table is parsed and reported once,
    // not at each call. ResetCSV clears both marks.
    if (m_parsedCSV || m_parseFailed) return;
    const engine::TextAsset* table = m_LocalizationCSV.Get();
    std::vector<std::string> columns;
    try {
        if (!table) throw engine::InvalidOperationError("no localisation table is set");
        m_parsedCSV =
            std::make_unique<CSVFileWithLineAndColumnHeaders>(CSVParser::ParseCSVFileWithLineAndColumnHeaders(*table));
        columns = m_parsedCSV->GetColumnHeaders();
    } catch (const std::exception& e) {
        m_parseFailed = true;
        Debug::LogError(std::string("[Localization] ") + e.what(), this);
    }
    // After a failure columns is empty, so every language is marked unsupported. Header names must
    // match exactly, case included.
    for (Language language : kLanguages) {
        bool has = false;
        for (const std::string& c : columns) has = has || c == NameOf(language);
        m_supportsLanguage[language] = has;
    }
}

LocalizationEngine::Language LocalizationEngine::SystemLanguagePick() {
    switch (engine::Application::systemLanguage()) {
        case engine::SystemLanguage::Chinese:
        case engine::SystemLanguage::ChineseSimplified:
        case engine::SystemLanguage::ChineseTraditional: return Language::CHI;
        case engine::SystemLanguage::French: return Language::FRA;
        case engine::SystemLanguage::German: return Language::GER;
        case engine::SystemLanguage::Italian: return Language::ITA;
        case engine::SystemLanguage::Spanish: return Language::SPA;
        default: return Language::ENG;
    }
}

void LocalizationEngine::ApplyLanguage() {
    // A forced language skips the support check; texts missing from its column are then dealt with
    // at lookup.
    if (m_ForceLanguage) {
        SetLanguage(m_ForcedLanguage);
        return;
    }
    Language picked = SystemLanguagePick();
    const auto it = m_supportsLanguage.find(picked);
    // English is the last resort and is taken even if the table has no column for it.
    if (it == m_supportsLanguage.end() || !it->second) picked = Language::ENG;
    SetLanguage(picked);
}

void LocalizationEngine::SetForceLanguage(bool value) {
    m_ForceLanguage = value;
    // While quitting, the setting is still stored, but no handlers are called.
    if (!m_quitting) ApplyLanguage();
}

void LocalizationEngine::SetForcedLanguage(Language value) {
    m_ForcedLanguage = value;
    if (!m_quitting) ApplyLanguage();
}

void LocalizationEngine::SetLanguage(Language language) {
    // The language is stored before the event is raised, so a handler that asks for texts gets
    // them in the new language. The event is raised even if the language is unchanged or no
    // instance exists.
    if (LocalizationEngine* instance = _Instance()) instance->m_activeLanguage = language;
    OnLanguageChanged().Invoke(language);
}

LocalizationEngine::Language LocalizationEngine::ActiveLanguage() {
    const LocalizationEngine* instance = _Instance();
    return instance ? instance->m_activeLanguage : Language::ENG;
}

bool LocalizationEngine::SupportsLanguage(Language language) {
    const LocalizationEngine* instance = _Instance();
    if (!instance) return false;
    const auto it = instance->m_supportsLanguage.find(language);
    return it != instance->m_supportsLanguage.end() && it->second;
}

// No value means the table, line or column is missing; an empty string means the cell is there but
// blank. GetRawText treats the two differently.
std::optional<std::string> LocalizationEngine::Cell(std::string_view id, Language language) const {
    if (!m_parsedCSV) return std::nullopt;
    const std::string_view column = NameOf(language);
    if (!m_parsedCSV->HasLine(id) || !m_parsedCSV->HasColumn(column)) return std::nullopt;
    return Unescaped((*m_parsedCSV)(id, column).StringValue());
}

std::string LocalizationEngine::GetRawText(std::string_view id) { return GetRawText(id, ActiveLanguage()); }

std::string LocalizationEngine::GetRawText(std::string_view id, Language language) {
    const LocalizationEngine* instance = _Instance();
    if (instance) {
        if (std::optional<std::string> text = instance->Cell(id, language)) {
            if (!text->empty()) return *text;
            // The English cell is returned even when it is blank too, so such a line gives empty
            // text rather than LOCALIZATION_ERROR.
            if (std::optional<std::string> english = instance->Cell(id, Language::ENG)) {
                Debug::LogWarning("[Localization] Text with id " + std::string(id) + " has no value for language " +
                                  std::string(NameOf(language)) + ". Using ENG text instead.");
                return *english;
            }
        }
    }
    Debug::LogWarning("[Localization] Trying to get unknown text with id " + std::string(id));
    return LOCALIZATION_ERROR;
}

std::string LocalizationEngine::GetText(std::string_view id, std::span<const std::string> variables) {
    return GetText(id, Case::Keep, variables);
}

std::string LocalizationEngine::GetText(std::string_view id, Case casing, std::span<const std::string> variables) {
    std::string text = GetRawText(id, ActiveLanguage());
    // With an odd count the pairs can't be told apart, so the text is returned with its
    // placeholders left in.
    if (variables.size() % 2 != 0) {
        Debug::LogError("[Localization] Variables parameter count for text " + std::string(id) +
                        " should be even (key/value)");
    } else {
        // The pair "score", "10" turns "Points: #score#" into "Points: 10". Pairs run in order, so
        // a value that itself contains a later key's placeholder has it replaced as well.
        for (std::size_t i = 0; i + 1 < variables.size(); i += 2)
            ReplaceAll(text, "#" + variables[i] + "#", variables[i + 1]);
    }
    // Casing comes last: placeholders are matched as the table spells them, and the inserted
    // values are cased along with the rest.
    return ApplyCase(std::move(text), casing);
}

std::vector<std::string> LocalizationEngine::GetAllIDs() {
    LocalizationEngine* instance = _Instance();
    if (!instance) return {};
    // Parses on demand, so ids can be listed before Awake has run or after ResetCSV.
    instance->Initialize();
    return instance->m_parsedCSV ? instance->m_parsedCSV->GetLineHeaders() : std::vector<std::string>{};
}

// Only drops the table; the active language and the support marks stay as they are until
// Initialize runs again.
void LocalizationEngine::ResetCSV() {
    if (LocalizationEngine* instance = _Instance()) {
        instance->m_parsedCSV.reset();
        instance->m_parseFailed = false;
    }
}

void LocalizationEngine::VisitFields(engine::FieldVisitor& v) {
    v("m_LocalizationCSV", m_LocalizationCSV);
    v("m_ForceLanguage", m_ForceLanguage);
    v("m_ForcedLanguage", m_ForcedLanguage);
}

}  // namespace Corvane
