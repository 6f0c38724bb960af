// Keys and the chest room as a player meets them in the game: the key of the second level flies
// to the counter and counts; the win that brings the third key opens the chest room after the
// progress screen; its chests pay, and leaving (the back key, once LEAVE shows) goes on to the
// next level.
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "Scripts/Keys/Keys.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Character/MoveLateral.h"
#include "Scripts/Run/Track/KeyBehaviour.h"
#include "engine/scene/SceneObjects.h"
#include "tests/apps/game/GameSessionFixture.h"

namespace {

using gamesession::Session;
using Hollowmere::GameTemplate::State;

constexpr const char* kKeyLabel = "InterfaceManager/Coins/Keys/Label";
constexpr const char* kRoom = "InterfaceManager/ChestRoom";

class KeysPlayTest : public gamesession::GameSessionTest {
protected:
    // Frames until `done`, at most `seconds` of play.
    static bool RunUntil(Session& game, const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            game.Frames(1);
        }
        return done();
    }
    // The runner steered to x at once (and held there).
    // The phone's back key (Escape on desktop), pressed and released.
    static void Back(Session& game) {
        engine::Input::Queue(engine::InputEvent::Key(engine::InputEvent::Type::KeyDown, engine::KeyCode::Escape));
        game.Frames(1);
        engine::Input::Queue(engine::InputEvent::Key(engine::InputEvent::Type::KeyUp, engine::KeyCode::Escape));
        game.Frames(5);
    }
    static void SteerTo(float x) {
        Run::CharacterModel* runner = Run::CharacterModel::Instance();
        engine::Vector3 p = runner->transform()->position();
        p.x = x;
        runner->transform()->SetPosition(p);
        runner->GetComponent<Run::MoveLateral>()->ActiveMove();
    }
};

TEST_F(KeysPlayTest, TheThirdKeyFliesToTheCounterAndItsWinOpensTheChestRoomWhoseChestsPay) {
    {
        Session game;
        Session::Game().data->level = 1;  // the second level, the first with a key
        Session::Game().data->keyCount = 2;
    }
    Session game;
    EXPECT_EQ(Session::TextOf(kKeyLabel), "2/3");
    const auto keys = engine::FindObjectsOfType<Run::KeyBehaviour>();
    ASSERT_EQ(keys.size(), 1u);
    const engine::Handle<Run::KeyBehaviour> key(keys[0]);
    const engine::Vector3 at = key->transform()->position();

    game.Tap("InterfaceManager/Menu/TapToPlay");
    ASSERT_EQ(Session::Now(), State::INGAME);
    ASSERT_TRUE(RunUntil(
        game, [&] { return Run::CharacterModel::Instance()->transform()->position().z > at.z - 6.0f; }, 30.0f));
    SteerTo(at.x);
    ASSERT_TRUE(RunUntil(
        game, [&] { return !key.Get(); }, 3.0f))
        << "the key was not picked up";
    EXPECT_EQ(Keys::Count(), 2);  // flying
    ASSERT_TRUE(RunUntil(
        game, [] { return Keys::Count() == 3; }, 3.0f))
        << "the key never reached the counter";
    EXPECT_EQ(Session::TextOf(kKeyLabel), "3/3");
    EXPECT_TRUE(Session::Game().data->keyRecovered);
    SteerTo(0.0f);

    ASSERT_TRUE(RunUntil(
        game, [] { return Session::Now() == State::WIN; }, 60.0f));
    game.Seconds(1.0f);
    game.Tap("InterfaceManager/Win/Claim");
    ASSERT_TRUE(RunUntil(
        game, [] { return Session::Shown("InterfaceManager/Progress/Content/Next"); }, 10.0f));
    game.Tap("InterfaceManager/Progress/Content/Next");
    ASSERT_TRUE(RunUntil(
        game, [] { return Session::Shown(kRoom); }, 3.0f));
    EXPECT_EQ(Session::Now(), State::CHEST_ROOM);
    EXPECT_FALSE(Session::Shown("InterfaceManager/ChestRoom/Buttons"));  // until the row of keys is spent
    EXPECT_TRUE(Session::Shown("InterfaceManager/ChestRoom/Keys/Slot2/Key"));
    Back(game);  // no way out while keys are left
    EXPECT_EQ(Session::Now(), State::CHEST_ROOM);

    const int before = Session::Game().data->coins;
    for (int i = 0; i < 3; ++i) {
        const std::string chest = "InterfaceManager/ChestRoom/Chests/Chest" + std::to_string(i);
        game.Tap(chest);
        EXPECT_TRUE(Session::Shown(chest + "/Unlocked")) << chest;
        EXPECT_FALSE(Session::Shown(chest + "/Locked")) << chest;
    }
    EXPECT_EQ(Session::TextOf(kKeyLabel), "0/3");
    game.Seconds(2.0f);  // the coins fly to the counter
    EXPECT_GT(Session::Game().data->coins, before);
    // The first room's third chest: the next tool skin, worn at once.
    EXPECT_TRUE(Session::Shown("InterfaceManager/ChestRoom/Chests/Chest2/Unlocked/Skin"));
    EXPECT_TRUE(Session::Game().data->CuttingObjectSkinsUnlocked[1]);
    EXPECT_EQ(Session::Game().data->CurrentSkinCuttingObjectID, 1);

    EXPECT_EQ(Session::TextOf("InterfaceManager/ChestRoom/Buttons/MoreKeys/Label"), "GET 3 KEYS");
    Back(game);  // as LEAVE does

    ASSERT_TRUE(RunUntil(
        game, [] { return Session::Now() == State::MENU; }, 5.0f));
    game.Seconds(0.5f);
    EXPECT_FALSE(Session::Shown(kRoom));
    EXPECT_EQ(Session::Game().data->level, 2);
}

}  // namespace
