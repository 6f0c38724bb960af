/*
 * Checks how a language is chosen from a locale name, from environment variables or from an
 * argument, and how CommandLine separates the platform's options from the rest. The language
 * functions fall back to English when nothing matches. CommandLine keeps the language as plain
 * text and does not check it.
 */
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "engine/platform/CommandLine.h"
#include "engine/platform/SystemLanguage.h"

using namespace engine;

namespace {

TEST(SystemLanguage, MapsLocaleNames) {
    // For Chinese the region picks the script, and an unlisted region such as US gives plain
    // Chinese. For the other languages the region, encoding and modifier are ignored, so
    // "fr_CA@euro" is French.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_MO", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"zh_US", SystemLanguage::Chinese},
        {"zh-TW", SystemLanguage::ChineseTraditional},
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"fr_CA@euro", SystemLanguage::French},
        {"de_DE", SystemLanguage::German},
        {"de_AT.ISO-8859-1", SystemLanguage::German},
        {"it_IT", SystemLanguage::Italian},
        {"es_ES", SystemLanguage::Spanish},
        {"es_MX", SystemLanguage::Spanish},
        {"en_US.UTF-8", SystemLanguage::English},
        {"ja_JP", SystemLanguage::English},
        {"pt_BR", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"frr_DE", SystemLanguage::English},  // North Frisian, not French
    };
    for (const auto& [locale, language] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(SystemLanguageFromLocale(locale), language);
    }
}

TEST(SystemLanguage, ReadsTheFirstSetVariableOfLcAllLcMessagesLang) {
    using Env = std::map<std::string, std::string>;
    // Stands in for the process environment, so the test does not depend on the machine's
    // variables. The lookup returns no value for an unset name, which differs from a variable set
    // to an empty string.
    auto pick = [](Env env) {
        return SystemLanguageFromEnvironment([env](const char* name) -> std::optional<std::string> {
            const auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        });
    };
    EXPECT_EQ(pick({{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "it_IT"}}), SystemLanguage::German);
    // An empty LC_ALL is passed over like an unset one, so LC_MESSAGES decides.
    EXPECT_EQ(pick({{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "it_IT"}}), SystemLanguage::French);
    EXPECT_EQ(pick({{"LANG", "es_ES.UTF-8"}}), SystemLanguage::Spanish);
    EXPECT_EQ(pick({}), SystemLanguage::English);
}

TEST(SystemLanguage, ArgumentTakesANameOrALocale) {
    EXPECT_EQ(SystemLanguageFromArgument("French"), SystemLanguage::French);
    // Names match whatever their case; text that is no language name is then read as a locale.
    EXPECT_EQ(SystemLanguageFromArgument("chinesetraditional"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(SystemLanguageFromArgument("zh_SG"), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(SystemLanguageFromArgument("Klingon"), SystemLanguage::English);
    EXPECT_EQ(ToString(SystemLanguage::ChineseSimplified), "ChineseSimplified");
}

TEST(CommandLine, TakesPlatformOptionsAndKeepsTheRestInOrder) {
    const CommandLine a = CommandLine::Parse({"--headless", "--language", "fr_FR", "--frames", "600", "--editor"});
    EXPECT_EQ(a.language, "fr_FR");
    EXPECT_TRUE(a.editor);
    // "--frames" is unknown to this parser, so it and its value 600 pass through as two separate
    // arguments.
    EXPECT_EQ(a.rest, (std::vector<std::string>{"--headless", "--frames", "600"}));
    EXPECT_TRUE(a.problems.empty());

    const CommandLine b = CommandLine::Parse({"--language=de"});
    EXPECT_EQ(b.language, "de");
    EXPECT_FALSE(b.editor);

    // A value that is missing, empty or itself an option leaves the language unset and reports one
    // problem.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--language"}, std::vector<std::string>{"--language="},
          std::vector<std::string>{"--language", "--editor"}}) {
        const CommandLine c = CommandLine::Parse(args);
        EXPECT_FALSE(c.language);
        EXPECT_EQ(c.problems.size(), 1u);
    }
    // The option after "--language" is not swallowed as its value and still takes effect.
    EXPECT_TRUE(CommandLine::Parse({"--language", "--editor"}).editor);

    const char* argv[] = {"game", "--editor", "x"};
    // The first element of argv is the program's name and is skipped, so "game" does not appear in
    // rest.
    const CommandLine d = CommandLine::Parse(3, argv);
    EXPECT_TRUE(d.editor);
    EXPECT_EQ(d.rest, std::vector<std::string>{"x"});
}

}  // namespace
