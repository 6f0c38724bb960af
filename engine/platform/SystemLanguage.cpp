/*
 * Maps text to one of the known languages: a locale name is cut into language and territory, and
 * both are matched without regard to case. An argument is tried against kNames first and then as a
 * locale, and the environment path feeds the first usable variable into the same locale parser.
 * Whatever matches nothing comes out as English.
 */
#include "engine/platform/SystemLanguage.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// Read in both directions, by ToString and by SystemLanguageFromArgument; a language added to the
// enum needs a row here, or ToString answers English for it.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 8> kNames{{
    {SystemLanguage::English, "English"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Spanish, "Spanish"},
}};

// ASCII only and independent of the C locale, unlike std::tolower.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

std::string_view ToString(SystemLanguage language) {
    for (const auto& [value, name] : kNames)
        if (value == language) return name;
    return "English";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const auto end = locale.find_first_of(".@");
    if (end != std::string_view::npos) locale = locale.substr(0, end);
    // zh_TW.UTF-8 has been cut to zh_TW by now and splits into zh and TW; without a separator the
    // territory stays empty, so a bare zh reads as plain Chinese.
    std::string_view language = locale, territory;
    if (const auto sep = locale.find_first_of("_-"); sep != std::string_view::npos) {
        language = locale.substr(0, sep);
        territory = locale.substr(sep + 1);
    }
    if (EqualsIgnoreCase(language, "zh")) {
        for (std::string_view t : {"CN", "SG"})
            if (EqualsIgnoreCase(territory, t)) return SystemLanguage::ChineseSimplified;
        for (std::string_view t : {"TW", "HK", "MO"})
            if (EqualsIgnoreCase(territory, t)) return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    if (EqualsIgnoreCase(language, "fr")) return SystemLanguage::French;
    if (EqualsIgnoreCase(language, "de")) return SystemLanguage::German;
    if (EqualsIgnoreCase(language, "it")) return SystemLanguage::Italian;
    if (EqualsIgnoreCase(language, "es")) return SystemLanguage::Spanish;
    return SystemLanguage::English;
}

SystemLanguage SystemLanguageFromArgument(std::string_view value) {
    // Names go first because French, taken as a locale, would have the language part French, not
    // fr, and read as English.
    for (const auto& [language, name] : kNames)
        if (EqualsIgnoreCase(value, name)) return language;
    return SystemLanguageFromLocale(value);
}

SystemLanguage SystemLanguageFromEnvironment(const EnvironmentLookup& lookup) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::optional<std::string> value = lookup(name);
        // The first non-empty value decides even when it names no known language: LC_ALL=C gives
        // English although LANG=fr_FR is set.
        if (value && !value->empty()) return SystemLanguageFromLocale(*value);
    }
    return SystemLanguage::English;
}

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace engine
