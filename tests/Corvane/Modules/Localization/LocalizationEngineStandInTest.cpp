// Texts by id with their casing, and the fallback for an unknown id.
#include <gtest/gtest.h>

#include "Corvane/Modules/Localization/LocalizationEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using Corvane::LocalizationEngine;
using Case = LocalizationEngine::Case;

TEST(LocalizationEngineStandIn, CasesTheTextOfAnId) {
    engine::World world;
    auto* localization = engine::GameObject::Create("Localization")->AddComponent<LocalizationEngine>();
    // The texts go straight into the component, so the test needs no table. The Greek row holds
    // alpha and beta as UTF-8 bytes, which checks that casing handles two-byte letters as well as
    // ASCII.
    localization->m_Texts = {{"Level", "lEVEL 3"}, {"Greek", "\xCE\xB1\xCE\xB2"}, {"Empty", ""}};
    const struct {
        const char* id;
        Case casing;
        const char* expected;
    } rows[] = {
        {"Level", Case::Keep, "lEVEL 3"},   {"Level", Case::LowerCase, "level 3"}, {"Level", Case::UpperCase, "LEVEL 3"},
        {"Level", Case::Capitalize, "Level 3"}, {"Greek", Case::UpperCase, "\xCE\x91\xCE\x92"},
        {"Empty", Case::Capitalize, ""},
    };
    // Capitalize also lowers what follows the first letter, so lEVEL 3 becomes Level 3. The empty
    // text has no first letter to raise and must come back empty.
    for (const auto& row : rows) EXPECT_EQ(LocalizationEngine::GetText(row.id, row.casing), row.expected) << row.id;
}

TEST(LocalizationEngineStandIn, AnUnknownIdGivesTheErrorTextWithAWarning) {
    engine::World world;
    engine::Log::Capture log;
    EXPECT_EQ(LocalizationEngine::GetText("Missing", Case::LowerCase), "loc_error");  // no engine in the scene
    engine::GameObject::Create("Localization")->AddComponent<LocalizationEngine>();
    EXPECT_EQ(LocalizationEngine::GetText("Missing"), "LOC_ERROR");
    // Each of the two lookups adds one warning, the one before the engine exists and the one
    // after.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Localization] Trying to get unknown text with id Missing"));
}

}  // namespace
