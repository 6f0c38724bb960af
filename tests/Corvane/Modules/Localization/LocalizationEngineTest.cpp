/*
 * Looks up texts from a small semicolon-separated table and checks the result together with the
 * warnings and errors it logs. The fixture builds an engine component on an inactive object, fills
 * in its fields and then activates it, which is when the table is parsed. The static lookups, the
 * labels and the images then depend on that component and on its active language. Log capture,
 * world and table belong to the fixture and are new for each test.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Modules/Localization/LocalizationEngine.h"
#include "Corvane/Modules/Localization/LocalizationTools.h"
#include "Corvane/Modules/Localization/LocalizationTypes.h"
#include "Corvane/Modules/Localization/LocalizedTMPText.h"
#include "Corvane/Modules/Localization/LocalizedUIImage.h"
#include "engine/compat/Errors.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"

using Corvane::LocalizationEngine;
using Corvane::LocalizedTMPText;
using Language = LocalizationEngine::Language;
using Case = LocalizationEngine::Case;
using engine::GameObject;
using engine::LogLevel;

namespace {

// The header names the languages, and XYZ stands for a column the tests never expect a text from.
// Each kind of row has its purpose: Only/English has an empty French cell, All/Empty has no text
// at all, and Two/Lines holds a backslash and an n as two characters, not a line break.
const char* const kTable =
    "id;ENG;FRA;XYZ\n"
    "Generic/LevelX;Level #X#;Niveau #X#;x\n"
    "Generic/Get;GET #X#;OBTENIR #X#;x\n"
    "Only/English;Hello;;x\n"
    "All/Empty;;;\n"
    "Two/Lines;One\\nTwo;Un\\nDeux;x\n"
    "Shout;Wow\xEF\xBC\x81;Ouah\xEF\xBC\x81;x\n"
    "Mixed;lEVEL \xC3\xA9t\xC3\xA9;\xC3\xA9T\xC3\xA9;x\n";

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Corvane::RegisterLocalizationTypes();
    }
    // Clears the environment set by UseSystemLanguage, so that one test's language does not carry
    // over into the next.
    void TearDown() override { engine::Application::Reset(); }

    static void UseSystemLanguage(const char* lang) {
        engine::ApplicationConfig config;
        const std::string value = lang;
        // The lambda outlives this call, so it holds its own copy of the string. Names other than
        // LANG come back unset, which keeps the settings of the machine running the tests out of
        // the result.
        config.environment = [value](const char* name) -> std::optional<std::string> {
            if (std::string(name) == "LANG") return value;
            return std::nullopt;
        };
        engine::Application::Configure(std::move(config));
    }

    // The object is inactive while the fields are set, because activation parses the table and has
    // to find it in place. The engine keeps a plain pointer to the asset owned by m_table. A
    // second call replaces that asset, so the previous engine must be destroyed first, as the
    // language test does in its loop.
    LocalizationEngine* MakeEngine(const std::string& table = kTable, bool force = false,
                                   Language forced = Language::ENG) {
        m_table = std::make_unique<engine::TextAsset>("Localization", table);
        GameObject* go = GameObject::Create("Localization");
        go->SetActive(false);
        auto* localization = go->AddComponent<LocalizationEngine>();
        localization->m_LocalizationCSV = m_table.get();
        localization->m_ForceLanguage = force;
        localization->m_ForcedLanguage = forced;
        go->SetActive(true);
        return localization;
    }
    LocalizedTMPText* MakeText(const std::string& id, Case casing = Case::Keep) {
        GameObject* go = GameObject::CreateWith<engine::RectTransform>("Label");
        go->SetActive(false);
        auto* text = go->AddComponent<LocalizedTMPText>();
        text->m_TextID = id;
        text->m_Case = casing;
        go->SetActive(true);
        return text;
    }
    // MakeText adds no engine::Text itself, so this relies on one being present beside the
    // LocalizedTMPText.
    static std::string Shown(const LocalizedTMPText* t) { return t->GetComponent<engine::Text>()->text(); }

    // Built before the world and destroyed after it, so messages from the world's whole lifetime
    // are captured.
    engine::Log::Capture m_log;
    engine::World m_world;
    std::unique_ptr<engine::TextAsset> m_table;
};

struct LookupCase {
    const char* name;
    const char* id;
    Case casing;
    // A flat list of names and values in turn: {"X", "3"} puts 3 in place of #X#. The list must
    // have an even length to be used.
    std::vector<std::string> variables;
    const char* expected;
    std::size_t warnings;
    std::size_t errors;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class LocalizationLookup : public LocalizationTest, public ::testing::WithParamInterface<LookupCase> {};

}  // namespace

TEST_P(LocalizationLookup, InFrench) {
    const LookupCase& c = GetParam();
    MakeEngine(kTable, true, Language::FRA);
    // Drops whatever building the engine logged, so the counts below belong to the lookup alone.
    m_log.Clear();
    EXPECT_EQ(LocalizationEngine::GetText(c.id, c.casing, c.variables), c.expected);
    EXPECT_EQ(m_log.Count(LogLevel::Warning), c.warnings);
    EXPECT_EQ(m_log.Count(LogLevel::Error), c.errors);
}

// In PlaceholderChained, OBTENIR #X# first becomes OBTENIR #Y# clés and then OBTENIR 3 clés, so an
// inserted value may itself hold a placeholder that is replaced later. An odd list logs an error
// and leaves the text as it is. Casing applies to the error text too, hence Loc_error. The
// fullwidth exclamation mark comes out as a plain one.
INSTANTIATE_TEST_SUITE_P(
    Texts, LocalizationLookup,
    ::testing::Values(
        LookupCase{"PlaceholderRepeated", "Generic/LevelX", Case::Keep, {"X", "3"}, "Niveau 3", 0, 0},
        LookupCase{
            "PlaceholderChained", "Generic/Get", Case::Keep, {"X", "#Y# clés", "Y", "3"}, "OBTENIR 3 clés", 0, 0},
        LookupCase{"OddVariablesSubstituteNothing", "Generic/Get", Case::Keep, {"X", "3", "Y"}, "OBTENIR #X#", 0, 1},
        LookupCase{"EmptyCellFallsBackToEnglish", "Only/English", Case::Keep, {}, "Hello", 1, 0},
        LookupCase{"AllEmptyGivesEmpty", "All/Empty", Case::Keep, {}, "", 1, 0},
        LookupCase{"EscapedLineBreak", "Two/Lines", Case::Keep, {}, "Un\nDeux", 0, 0},
        LookupCase{"FullwidthExclamation", "Shout", Case::UpperCase, {}, "OUAH!", 0, 0},
        LookupCase{"UnknownId", "Nope", Case::Keep, {}, "LOC_ERROR", 1, 0},
        LookupCase{"UnknownIdUpper", "Nope", Case::UpperCase, {}, "LOC_ERROR", 1, 0},
        LookupCase{"UnknownIdLower", "Nope", Case::LowerCase, {}, "loc_error", 1, 0},
        LookupCase{"UnknownIdCapitalized", "Nope", Case::Capitalize, {}, "Loc_error", 1, 0},
        LookupCase{"CapitalizeByCodePoint", "Mixed", Case::Capitalize, {}, "\xC3\x89t\xC3\xA9", 0, 0},
        LookupCase{"LowerByCodePoint", "Mixed", Case::LowerCase, {}, "\xC3\xA9t\xC3\xA9", 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LocalizationTest, EveryFallbackWarnsAtEveryLookupAndABadCasingIsAnError) {
    MakeEngine(kTable, true, Language::FRA);
    m_log.Clear();
    LocalizationEngine::GetRawText("Only/English");
    LocalizationEngine::GetRawText("Only/English");
    EXPECT_EQ(m_log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(m_log.Contains(
        LogLevel::Warning,
        "[Localization] Text with id Only/English has no value for language FRA. Using ENG text instead."));
    // The id is known, so the exception comes from the casing value alone, which matches no
    // enumerator.
    EXPECT_THROW(LocalizationEngine::GetText("Generic/Get", static_cast<Case>(9)), engine::ArgumentOutOfRangeError);
    // The header row is not counted, and the ids keep the order of the table.
    EXPECT_EQ(LocalizationEngine::GetAllIDs().size(), 7u);
    EXPECT_EQ(LocalizationEngine::GetAllIDs().front(), "Generic/LevelX");
}

TEST_F(LocalizationTest, TheLanguagePickFollowsTheSystemAndTheTableColumns) {
    const struct {
        const char* lang;
        bool force;
        Language forced;
        Language expected;
    } rows[] = {
        {"fr_FR.UTF-8", false, Language::ENG, Language::FRA},
        {"de_DE.UTF-8", false, Language::ENG, Language::ENG},  // no GER column
        {"zh_CN.UTF-8", false, Language::ENG, Language::ENG},  // no CHI column
        {"C", false, Language::ENG, Language::ENG},
        {"fr_FR.UTF-8", true, Language::GER, Language::GER},  // forced, column or not
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lang);
        // Set before the engine is built, so the language is in place however early the engine
        // reads it.
        UseSystemLanguage(row.lang);
        LocalizationEngine* localization = MakeEngine(kTable, row.force, row.forced);
        EXPECT_EQ(LocalizationEngine::ActiveLanguage(), row.expected);
        EXPECT_TRUE(LocalizationEngine::SupportsLanguage(Language::FRA));
        EXPECT_FALSE(LocalizationEngine::SupportsLanguage(Language::GER));
        // A forced language without a column gives the error text. This differs from an empty cell
        // in an existing column, which falls back to English.
        if (row.expected == Language::GER) {
            EXPECT_EQ(LocalizationEngine::GetText("Generic/Get"), "LOC_ERROR");
        }
        // Destroyed at once, since the loop runs no frame to complete a deferred removal, and the
        // next round replaces the table this engine points at.
        engine::DestroyImmediate(localization->gameObject());
    }
}

TEST_F(LocalizationTest, ATableThatFailsToParseLogsOnceAndEveryLookupGivesTheErrorText) {
    // The id A occurs twice, which makes the whole table fail, not just the second row.
    MakeEngine("id;ENG\nA;a\nA;b\n");
    ASSERT_EQ(m_log.Count(LogLevel::Error), 1u);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(m_log.Entries()[0].text.rfind("[Localization] ", 0), 0u);
    EXPECT_NE(m_log.Entries()[0].text.find("A"), std::string::npos);
    EXPECT_EQ(LocalizationEngine::GetText("A"), "LOC_ERROR");
    EXPECT_EQ(LocalizationEngine::GetText("A", Case::LowerCase), "loc_error");
    // Still one error: the lookups neither parse the table again nor repeat the message.
    EXPECT_EQ(m_log.Count(LogLevel::Error), 1u);
}

TEST_F(LocalizationTest, WithoutAnEngineEveryLookupGivesTheErrorText) {
    EXPECT_EQ(LocalizationEngine::GetText("Generic/Get", Case::Capitalize), "Loc_error");
    EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "[Localization] Trying to get unknown text with id Generic/Get"));
}

TEST_F(LocalizationTest, ALanguageChangeReRendersOnlyTextsInAnotherLanguage) {
    MakeEngine(kTable, true, Language::ENG);
    LocalizedTMPText* label = MakeText("Two/Lines");
    m_world.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(Shown(label), "One\nTwo");
    const int renders = label->renderCount();

    int raised = 0;
    // The counter rises with each SetLanguage call, even one that names the active language, while
    // a label renders again only if its own language differs.
    auto sub = LocalizationEngine::OnLanguageChanged().Subscribe([&](Language) { ++raised; });
    LocalizationEngine::SetLanguage(Language::ENG);  // raised, nothing to re-render
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(label->renderCount(), renders);

    // Forcing a language sets where the engine starts; it does not block later changes.
    LocalizationEngine::SetLanguage(Language::FRA);
    EXPECT_EQ(Shown(label), "Un\nDeux");
    EXPECT_EQ(label->renderCount(), renders + 1);

    engine::Destroy(label->gameObject());
    // Destroy takes effect during a frame, so one has to run before the next language change.
    m_world.RunFrames(1, 1.0f / 60.0f);
    LocalizationEngine::SetLanguage(Language::ENG);  // a destroyed text is no longer told
    EXPECT_EQ(raised, 3);
}

TEST_F(LocalizationTest, LocalizeShowsTheTextAtOnce) {
    MakeEngine(kTable, true, Language::FRA);
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("Reward");
    auto* text = go->AddComponent<engine::Text>();
    LocalizedTMPText* localized =
        Corvane::LocalizationTools::Localize(text, "Generic/Get", Case::UpperCase, {"X", "3"});
    EXPECT_EQ(text->text(), "OBTENIR 3");
    EXPECT_EQ(go->GetComponent<LocalizedTMPText>(), localized);
    // The second call finds the component the first one added and gives it a new id, casing and
    // variables, so repeated use does not pile up components on the object.
    EXPECT_EQ(Corvane::LocalizationTools::Localize(text, "Generic/LevelX", Case::Keep, {"X", "2"}), localized);
    EXPECT_EQ(text->text(), "Niveau 2");
    EXPECT_EQ(Corvane::LocalizationObjectPath(go), "/Reward");
}

TEST_F(LocalizationTest, ImagesShowTheSpriteOfTheLanguageOrTheirOwn) {
    MakeEngine(kTable, true, Language::ENG);
    engine::Texture2D texture(4, 4);
    auto own = engine::Sprite::Create(&texture, engine::Rect(0, 0, 4, 4), engine::Vector2(0.5f, 0.5f));
    auto french = engine::Sprite::Create(&texture, engine::Rect(0, 0, 2, 2), engine::Vector2(0.5f, 0.5f));
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("Flag");
    go->SetActive(false);
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(own.get());
    auto* localized = go->AddComponent<Corvane::LocalizedUIImage>();
    // The image's own sprite is set before activation and has to be remembered, because French
    // replaces it and Spanish, which has no entry here, must bring it back.
    localized->m_Data = {{Language::FRA, french.get()}, {Language::FRA, own.get()}};
    go->SetActive(true);
    EXPECT_EQ(image->sprite(), own.get());
    LocalizationEngine::SetLanguage(Language::FRA);
    EXPECT_EQ(image->sprite(), french.get());  // the first listing of a language counts
    LocalizationEngine::SetLanguage(Language::SPA);
    EXPECT_EQ(image->sprite(), own.get());
}
