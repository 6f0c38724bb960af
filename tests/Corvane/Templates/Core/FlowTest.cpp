// The template's state flow on the manual clock: what each state change shows and hides, frame
// by frame, and the input lock the sequences hold meanwhile.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "tests/Corvane/Templates/Core/TemplateFixture.h"

namespace {

using namespace templatetest;

enum class Act { None, Play, Back, Settings, MenuThenPlay };

struct FlowStep {
    const char* name;
    Act act;            // made between frames, before the frame of this row
    std::string shown;  // after the frame: M(enu), I(n-game), S(ettings), C(oins)
    bool locked;
};

class FlowTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        BuildFlow();
        menu->showFrames = 2;
        menu->hideFrames = 2;
        coins->showFrames = 1;
        settings->m_LockInputsDuringSequence = false;
        settings->showFrames = 1;
        settings->hideFrames = 1;
    }
    std::string Shown() {
        std::string s;
        if (menu->_Shown()) s += 'M';
        if (ingame->_Shown()) s += 'I';
        if (settings->_Shown()) s += 'S';
        if (coins->_Shown()) s += 'C';
        return s;
    }
};

TEST_F(FlowTest, ScreensAndLocksFrameByFrame) {
    // Each sequence holds its lock from its start to the frame after its animation ends: a
    // sequence of k frames started in frame f releases in frame f + k + 1.
    const std::vector<FlowStep> steps = {
        {"start_shows_menu_and_coins", Act::None, "MC", true},
        {"both_still_running", Act::None, "MC", true},
        {"coins_done_menu_still_running", Act::None, "MC", true},
        {"menu_done", Act::None, "MC", false},
        {"play_shows_ingame_menu_hides", Act::Play, "MIC", true},
        {"menu_still_hiding", Act::None, "MIC", true},
        {"menu_hidden", Act::None, "IC", false},
        {"back_hides_ingame_at_once_menu_shows", Act::Back, "MC", true},
        {"menu_still_showing", Act::None, "MC", true},
        {"menu_shown", Act::None, "MC", false},
        {"settings_never_locks", Act::Settings, "MSC", false},
        {"settings_shown_over_the_menu", Act::None, "MSC", false},
        {"back_to_menu_hides_settings", Act::Back, "MSC", false},
        {"settings_hidden_menu_kept", Act::None, "MC", false},
        {"menu_then_play_in_one_frame", Act::MenuThenPlay, "MIC", true},
    };
    for (const FlowStep& step : steps) {
        switch (step.act) {
            case Act::Play: game->InGame(); break;
            case Act::Back: game->InMenu(); break;
            case Act::Settings: game->InSettings(); break;
            case Act::MenuThenPlay:
                game->InMenu();
                game->InGame();
                break;
            case Act::None: break;
        }
        Frame();
        EXPECT_EQ(Shown(), step.shown) << step.name;
        EXPECT_EQ(Locked(), step.locked) << step.name;
    }
    Frame(4);
    EXPECT_EQ(Shown(), "IC");
    EXPECT_FALSE(Locked());
}

TEST_F(FlowTest, AHideInTheFrameOfItsShowIsDroppedAndTheScreenStaysShown) {
    Frame(5);
    ASSERT_EQ(Shown(), "MC");
    ingame->Show();
    ingame->Show();  // one sequence only
    ingame->Hide();
    EXPECT_TRUE(ingame->SequenceInProgress());
    Frame(3);
    EXPECT_TRUE(ingame->_Shown());
    EXPECT_FALSE(ingame->SequenceInProgress());
    EXPECT_FALSE(Locked());
}

TEST_F(FlowTest, ChangingToTheCurrentStateRecordsItAndAnnouncesItAgain) {
    Frame();
    std::vector<State> heard;
    auto sub = game->OnStateChanged.Subscribe([&](State s) { heard.push_back(s); });
    game->InGame();
    game->ChangeState(State::INGAME);
    EXPECT_EQ(heard, (std::vector<State>{State::INGAME, State::INGAME}));
    EXPECT_EQ(game->PreviousState(), State::INGAME);
    EXPECT_EQ(game->CurrentState(), State::INGAME);
}

TEST_F(FlowTest, ScreensSharingANameShareOneLock) {
    Frame(5);
    GameObject* ui = interface->gameObject();
    TimedCanvas* quick = AddScreen(ui, "Twin");
    TimedCanvas* slow = AddScreen(ui, "Twin");
    slow->showFrames = 3;
    quick->Show();
    slow->Show();
    Frame(2);
    // The quick one released the name while the slow one still animates.
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(slow->SequenceInProgress());
    Frame(3);
    EXPECT_FALSE(slow->SequenceInProgress());
}

TEST_F(FlowTest, ScreensStartHiddenWithTheirObjectsLiveAndInitialiseOnce) {
    GameObject* ui = interface->gameObject();
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("Late", ui->transform());
    go->SetActive(false);
    go->AddComponent<engine::Canvas>();
    TimedCanvas* late = go->AddComponent<TimedCanvas>();
    late->Initialize();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(late->_Shown());
    late->_Canvas()->SetEnabled(true);
    late->Initialize();  // a second call changes nothing
    EXPECT_TRUE(late->_Shown());
}

}  // namespace
