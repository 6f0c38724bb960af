// The level label in the game frame: empty until its first display 0.2 s into the scene, then
// written again only when the menu is entered.
#include <gtest/gtest.h>

#include "Scripts/GameTemplate/LevelText.h"
#include "engine/ui/Text.h"
#include "tests/Scripts/Game/GameSceneFixture.h"

namespace {

using Hollowmere::GameTemplate::LevelText;

class LevelTextTest : public gametest::GameSceneTest {
protected:
    LevelTextTest() {
        engine::GameObject* go = engine::GameObject::Create("Label");
        text = go->AddComponent<engine::Text>();
        text->SetText("LEVEL");
        go->AddComponent<LevelText>();
        BuildScene();
    }
    engine::Text* text = nullptr;
};

TEST_F(LevelTextTest, FirstShownAfterItsDelayThenOnlyOnMenuEntries) {
    Step();
    EXPECT_EQ(text->text(), "LEVEL 1") << "the first menu entry writes the label";
    game->data->level = 2;
    Step(20);  // the delayed first display
    EXPECT_EQ(text->text(), "LEVEL 3");

    game->data->level = 5;
    Step();
    EXPECT_EQ(text->text(), "LEVEL 3") << "changed outside a menu entry";
    game->InGame();
    Step();
    EXPECT_EQ(text->text(), "LEVEL 3");
    game->InMenu();
    Step();
    EXPECT_EQ(text->text(), "LEVEL 6");
}

TEST_F(LevelTextTest, TheLastLevelShowsItsNumber) {
    Step();
    game->data->level = Data::kMaxLevel;
    game->InMenu();
    EXPECT_EQ(text->text(), "LEVEL 2147483647");
}

}  // namespace
