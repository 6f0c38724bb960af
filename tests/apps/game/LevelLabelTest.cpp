// The menu's level label as a player reads it: the saved level + 1 after "LEVEL ", from a fresh
// game to the largest number, never wider than its place in the top bar.
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "Scripts/Game/Frame/Data.h"
#include "Scripts/GameTemplate/SaveSystem/Save.h"
#include "engine/ui/RectTransform.h"
#include "tests/apps/game/GameSessionFixture.h"

namespace {

using gamesession::Session;
using Hollowmere::GameTemplate::SaveSystem::Save;

constexpr const char* kLabel = "InterfaceManager/Level/Label";

struct LabelCase {
    const char* name;
    std::int32_t savedLevel;  // -1: a fresh game
    const char* shown;
    friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
};

class LevelLabelTest : public gamesession::GameSessionTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LevelLabelTest, ShowsTheSavedLevelPlusOneInItsPlace) {
    const LabelCase& c = GetParam();
    if (c.savedLevel >= 0) {
        Data stored;
        stored.level = c.savedLevel;
        Save::Store(stored, Save::KEYNAME);
        engine::PlayerPrefs::Close();
    }
    Session game;
    EXPECT_EQ(Session::TextOf(kLabel), c.shown);
    const engine::GameObject* label = engine::GameObject::Find(kLabel);
    ASSERT_NE(label, nullptr);
    const auto* rect = dynamic_cast<const engine::RectTransform*>(label->transform());
    EXPECT_LE(label->GetComponent<engine::Text>()->preferredWidth(), rect->rect().width) << c.shown << " is too wide";
}

INSTANTIATE_TEST_SUITE_P(Records, LevelLabelTest,
                         ::testing::Values(LabelCase{"Fresh", -1, "LEVEL 1"}, LabelCase{"AfterFiveWins", 5, "LEVEL 6"},
                                           LabelCase{"Level999", 998, "LEVEL 999"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
