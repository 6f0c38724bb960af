// The interface's texts come from the localisation table (assets/Localization/Localization.csv):
// every id the screens and the praise use has its English and French text, and the menu shows
// in French on a French system and in English on a German one (the table has no German).
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "Corvane/Modules/CSV/CSVParser.h"
#include "Corvane/Modules/Localization/LocalizedTMPText.h"
#include "Scripts/Game/GameTypes.h"
#include "engine/assets/ContentService.h"
#include "engine/assets/TextAsset.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileIO.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace {

// These ids are added by hand to those collected from the prefab's text components, so a new
// praise text must be added here to be checked.
const char* const kPraiseIds[] = {"INGAME/GrassCutting/Validation1", "INGAME/GrassCutting/Validation2",
                                  "INGAME/GrassCutting/Validation3"};

// Replaces the application's environment with one that holds LANG alone. Every other variable
// reads as unset, so the settings of the machine that runs the tests have no influence.
void UseLanguage(const char* lang) {
    engine::ApplicationConfig config;
    const std::string value = lang;
    // The lambda holds its own copy of the language, since the configuration outlives this call
    // and the caller's pointer.
    config.environment = [value](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "LANG") return value;
        return std::nullopt;
    };
    engine::Application::Configure(std::move(config));
}

// The interface prefab alone in a world of its own, without the game scene. The language must be
// set before one is constructed, because the constructor already runs the frames in which the
// first texts appear. A failed load leaves root null, so tests check it before they use it.
struct Interface {
    engine::World world;
    engine::GameObject* root = nullptr;

    Interface() {
        RegisterGameTypes();
        // The asset paths are relative, so the tests must run from the directory that contains
        // assets.
        engine::Screen::SetSize(720, 1280);
        world.Service<engine::ContentService>().UseContentRoot("assets");
        auto* prefab = dynamic_cast<engine::GameObject*>(
            world.Service<engine::ContentService>().assets().LoadAssetAtPath("Prefabs/UI/Interface.json"));
        if (prefab) root = engine::Instantiate(prefab);
        world.RunFrames(2, 1.0f / 60.0f);
    }
    // A wrong path is reported as a failure and gives an empty string, so the test goes on to its
    // other checks. The object found must carry a Text.
    std::string TextAt(const char* path) const {
        engine::Transform* t = root->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<engine::Text>()->text() : std::string();
    }
};

}  // namespace

TEST(InterfaceLanguage, EveryIdOfTheScreensAndThePraiseHasEnglishAndFrench) {
    const auto bytes = engine::FileIO::ReadAllBytes("assets/Localization/Localization.csv");
    ASSERT_TRUE(bytes.Ok()) << bytes.Error();
    const engine::TextAsset asset("Localization", bytes.Value());
    const auto table = Corvane::CSVParser::ParseCSVFileWithLineAndColumnHeaders(asset);
    // The comparison is exact, so a language added to the table must be added here too.
    EXPECT_EQ(table.GetColumnHeaders(), (std::vector<std::string>{"ENG", "FRA"}));

    std::vector<std::string> ids(std::begin(kPraiseIds), std::end(kPraiseIds));
    UseLanguage("C");
    Interface ui;
    ASSERT_NE(ui.root, nullptr);
    // The argument true includes inactive objects; otherwise the texts of screens that start
    // hidden would be skipped.
    for (auto* localized : ui.root->GetComponentsInChildren<Corvane::LocalizedTMPText>(true))
        ids.push_back(localized->m_TextID);
    // Three ids are the praise, so at least twelve must come from the prefab. This keeps the loop
    // below from passing on a scan that found almost nothing.
    EXPECT_GE(ids.size(), 15u);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        // A missing line ends the test, as there are no texts to look up for it.
        ASSERT_TRUE(table.HasLine(id));
        EXPECT_FALSE(table(id, "ENG").StringValue().empty());
        EXPECT_FALSE(table(id, "FRA").StringValue().empty());
    }
    engine::Application::Reset();
}

TEST(InterfaceLanguage, TheMenuFollowsTheSystemLanguage) {
    const struct {
        const char* lang;
        const char* tapToPlay;
        const char* retry;
        const char* winTitle;
    } rows[] = {
        {"fr_FR.UTF-8", "TOUCHE POUR JOUER", "RÉESSAYER", "NIVEAU TERMINÉ"},
        {"de_DE.UTF-8", "TAP TO PLAY", "RETRY", "LEVEL COMPLETE"},
        {"zh_CN.UTF-8", "TAP TO PLAY", "RETRY", "LEVEL COMPLETE"},
    };
    // Each round builds a new interface after the language changes, so no text rendered for the
    // previous row can remain.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lang);
        UseLanguage(row.lang);
        Interface ui;
        ASSERT_NE(ui.root, nullptr);
        EXPECT_EQ(ui.TextAt("Menu/TapToPlay/Hint"), row.tapToPlay);
        // Screens shown later render in the language when they first show.
        for (const char* screen : {"Lose", "Win"}) ui.root->transform()->Find(screen)->gameObject()->SetActive(true);
        ui.world.RunFrames(2, 1.0f / 60.0f);
        EXPECT_EQ(ui.TextAt("Lose/Retry/Label"), row.retry);
        EXPECT_EQ(ui.TextAt("Win/Title"), row.winTitle);
    }
    // Puts the application's configuration back, so the last language does not reach later tests.
    engine::Application::Reset();
}
