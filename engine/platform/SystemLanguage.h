#pragma once
// The device language, as the game sees it. Only the languages the game tells apart exist;
// every other one reads as English.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage { English, Chinese, ChineseSimplified, ChineseTraditional, French, German, Italian, Spanish };

std::string_view ToString(SystemLanguage language);

// From a POSIX locale name ("zh_TW.UTF-8", "fr_CA@euro", "C"); "-" is accepted for "_":
// zh_CN and zh_SG Chinese Simplified, zh_TW / zh_HK / zh_MO Chinese Traditional, other zh
// Chinese, fr French, de German, it Italian, es Spanish, anything else (C and POSIX too) English.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// A `--language` value: a language name as above ("French", any case) or a locale name.
SystemLanguage SystemLanguageFromArgument(std::string_view value);

// From the environment: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
SystemLanguage SystemLanguageFromEnvironment(const EnvironmentLookup& lookup);
// The process environment.
std::optional<std::string> ProcessEnvironment(const char* name);

}  // namespace engine
