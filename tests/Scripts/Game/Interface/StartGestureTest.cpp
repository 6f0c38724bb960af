// The start gesture: it starts the run from the menu, except while an interstitial shows, in
// any other state, and for half a second after a menu entry from the second level on.
#include <gtest/gtest.h>

#include "tests/Scripts/Game/Interface/InterfaceFixture.h"

namespace {

using namespace interfacetest;
using Corvane::SimpleGameControls;

// Sends presses and releases to the start gesture, through the static SimpleGameControls events or
// as raw touches, and reads the resulting state. A tap that counts moves the game from MENU to
// INGAME within the call; one that is ignored leaves the state as it was. Tap stands for a press
// at a fixed point.
class StartGestureTest : public InterfaceTest {
protected:
    void Tap() { SimpleGameControls::OnPress.Invoke({200.0f, 300.0f}); }
};

TEST_F(StartGestureTest, ATapInTheMenuStartsTheRun) {
    Step();
    Tap();
    EXPECT_EQ(states->currentState, State::INGAME);
    Step();
    EXPECT_TRUE(screens.ingame->activeSelf());
    EXPECT_FALSE(screens.menu->activeSelf());
}

TEST_F(StartGestureTest, ATapThroughTheControlsStartsTheRun) {
    Step();
    Touch(engine::InputEvent::Type::TouchDown, 0, {200.0f, 300.0f});
    Step();
    EXPECT_EQ(states->currentState, State::INGAME);
}

TEST_F(StartGestureTest, FromTheSecondLevelOnTheMenuIgnoresTapsForHalfASecond) {
    for (int index : {0, 1, 5}) {
        SCOPED_TRACE(index);
        game->data->level = index;
        game->InMenu();
        Step();
        Tap();
        EXPECT_EQ(states->currentState, index == 0 ? State::INGAME : State::MENU);
        // Index 0 has no waiting time, so the first tap has already started the run and the rest
        // does not apply.
        if (index == 0) continue;
        Seconds(0.45f);
        Tap();
        EXPECT_EQ(states->currentState, State::MENU);
        // 0.45 s was still inside the half second; 0.1 s more ends it.
        Seconds(0.1f);
        Tap();
        EXPECT_EQ(states->currentState, State::INGAME);
    }
}

TEST_F(StartGestureTest, NoStartWhileAnInterstitialShowsOrOutsideTheMenu) {
    Step();
    ui->m_SecurityOnPlayBeforeInterFinished = true;
    Tap();
    EXPECT_EQ(states->currentState, State::MENU);
    ui->m_SecurityOnPlayBeforeInterFinished = false;
    for (State state : {State::SETTINGS, State::SKIN, State::WIN, State::LOSE, State::CHEST_ROOM}) {
        states->ChangeState(state);
        Tap();
        EXPECT_EQ(states->currentState, state);
    }
}

TEST_F(StartGestureTest, TheGestureKindIsSetInContent) {
    // Set to RELEASE, the press that Tap sends no longer counts and the release starts the run.
    ui->m_GestureToStart = GestureToStart::RELEASE;
    Step();
    Tap();
    EXPECT_EQ(states->currentState, State::MENU);
    SimpleGameControls::OnRelease.Invoke({200.0f, 300.0f});
    EXPECT_EQ(states->currentState, State::INGAME);
}

}  // namespace
