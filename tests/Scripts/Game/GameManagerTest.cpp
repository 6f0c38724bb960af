/*
 * Drives the game manager through a built scene: start-up, state changes, winning and losing,
 * storing the record, and the cheats. BuildScene links the managers and loads the record; the
 * first Step then enters the starting state, which is why most tests call both before they act.
 * Effects on sound, analytics and dialogs are read from recorded calls. Where the order of steps
 * matters, a test subscribes to an event and inspects those records from inside the callback,
 * while the call under test is still running.
 */
#include <gtest/gtest.h>

#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/GameTemplate/Serializer.h"
#include "engine/core/Log.h"
#include "tests/Scripts/Game/GameSceneFixture.h"

namespace {

using namespace gametest;
using Corvane::AudioManager;
using Corvane::GameAnalytics;
using engine::PlayerPrefs;
using Lines = std::vector<std::string>;

// What start-up puts into an empty skin list: six entries with the first one owned.
std::vector<bool> DefaultSkins() { return {true, false, false, false, false, false}; }

// The audio manager's records hold the event as a plain int.
int AudioEventOf(AudioEvents e) { return static_cast<int>(e); }

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class GameManagerTest : public GameSceneTest {};

// Some results are checked before the first frame, so they must come from building the scene.
// Entering MENU is left to the first Step.
TEST_F(GameManagerTest, StartUpLinksLoadsMakesTheControlsExclusiveAndEntersTheStartingState) {
    Lines earlier;
    Corvane::ControlManager& controls = Corvane::ControlManager::Instance();
    // A listener that was registered before the game started. Its methods are empty because the
    // test looks only at whether it is still in the list.
    struct Other final : Corvane::IControllable {
        void ResetInputs() override {}
        void NotifyInputPressed(int, engine::Vector2, float) override {}
        void NotifyInputMoved(int, engine::Vector2, engine::Vector2, float) override {}
        void NotifyInputHeld(int, engine::Vector2, float) override {}
        void NotifyInputReleased(int, engine::Vector2, float) override {}
        void NotifyAttitudeChanged(engine::Quaternion, float) override {}
    } other;
    // Added ahead of BuildScene, so that start-up has something to remove.
    controls.AddControllable(other);

    BuildScene();
    EXPECT_EQ(type->m_StateManager.Get(), states);
    EXPECT_EQ(type->InterfaceManager(), ui);
    ASSERT_NE(game->data, nullptr);
    EXPECT_EQ(Hollowmere::GameTemplate::SaveSystem::BaseData::Instance(), game->data);
    // The first store came before the lists were filled; the record in hand has six entries.
    EXPECT_NE(PlayerPrefs::GetString("SAVE").find("<CharacterSkinsUnlocked />"), std::string::npos);
    EXPECT_EQ(game->data->CharacterSkinsUnlocked, DefaultSkins());
    EXPECT_EQ(game->data->CuttingObjectSkinsUnlocked, DefaultSkins());
    EXPECT_EQ(controls.Controllables(), std::vector<Corvane::IControllable*>{game->m_GameControls.get()});
    // Comparing the whole list also proves that the switch was set just once.
    EXPECT_EQ(AudioManager::RecordedCalls().setAudioEnabled, std::vector<bool>{true});
    EXPECT_EQ(game->GraphicsTier(), Rendering::GraphicsTier::Tier3);

    Step();
    EXPECT_EQ(states->currentState, State::MENU);
    // The interface manager comes after the game manager in the scene and still hears the
    // starting state: its Start runs first.
    EXPECT_EQ(ui->m_LoadedStates, std::vector<State>{State::MENU});
}

// Start-up fills a skin list only when it is empty. The stored list of two entries is kept at two,
// while the tool list, stored empty, gets the six defaults.
TEST_F(GameManagerTest, TheSoundSwitchOfAStoredRecordIsApplied) {
    Data stored;
    stored.sounds = false;
    stored.CharacterSkinsUnlocked = {true, true};
    // Stored before the scene is built, because the record is read during start-up.
    Hollowmere::GameTemplate::SaveSystem::Save::Store(stored, "SAVE");
    BuildScene();
    EXPECT_EQ(AudioManager::RecordedCalls().setAudioEnabled, std::vector<bool>{false});
    EXPECT_EQ(game->data->CharacterSkinsUnlocked, (std::vector<bool>{true, true}));
    EXPECT_EQ(game->data->CuttingObjectSkinsUnlocked, DefaultSkins());
}

TEST_F(GameManagerTest, WithoutAGameTypeItSaysSoAndStillStarts) {
    // Capturing starts before BuildScene, since the first error is logged while the scene starts.
    engine::Log::Capture log;
    BuildScene({.withGameType = false});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No gameType is defined in GameManager ! "));
    EXPECT_NE(game->data, nullptr);
    // The missing game type does not cut start-up short: the controls are still registered and the
    // sound switch is still applied.
    EXPECT_EQ(Corvane::ControlManager::Instance().Controllables().size(), 1u);
    EXPECT_EQ(AudioManager::RecordedCalls().setAudioEnabled.size(), 1u);
    // With no state manager linked, entering the starting state is a reported setup error.
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "No state manager is linked"));
    // It says where: the scene's file and the manager's object.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "(Scenes/Untitled.json: object 'Game/GameManager')"));
    EXPECT_EQ(states->currentState, State::MENU);
}

// Reads the controls in its own Update, at the default order, as the run's components do.
struct RunProbe : engine::Component {
    // A copy of pressed taken in Update. A press delivered later in the same frame would raise
    // pressed but not show here until the next frame, which is how the test tells the two orders
    // apart.
    int pressesSeen = 0;
    int pressed = 0;
    engine::Subscription sub = Corvane::SimpleGameControls::OnPress.Subscribe([this](engine::Vector2) { ++pressed; });
    void Update() override { pressesSeen = pressed; }
};

// Proves two things about input: it is delivered before the run's components update, and it is
// delivered once per frame.
TEST_F(GameManagerTest, OnePumpPerFrameAheadOfTheRun) {
    auto* probe = engine::GameObject::Create("Runner")->AddComponent<RunProbe>();  // made before the scene
    BuildScene();
    int taps = 0, doubles = 0;
    auto t = Corvane::SimpleGameControls::OnTap.Subscribe([&](engine::Vector2) { ++taps; });
    auto d = Corvane::SimpleGameControls::OnDoubleTap.Subscribe([&](engine::Vector2) { ++doubles; });
    Step();
    using T = engine::InputEvent::Type;
    // Each touch event gets a frame of its own: down, up, down, up. The first release counts as
    // the tap and the second as the double tap, so each counter ends at 1.
    Touch(T::TouchDown, 0, {100, 100});
    Step();
    EXPECT_EQ(probe->pressesSeen, 1);  // the press of this frame, before the run's Update
    Touch(T::TouchUp, 0, {100, 100});
    Step();
    // Two units away from the first touch, near enough to count as the same spot.
    Touch(T::TouchDown, 0, {102, 100});
    Step();
    Touch(T::TouchUp, 0, {102, 100});
    Step();
    // Pumped twice, the first release would count as a tap and again as a double tap, and
    // the real double tap would be lost.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(doubles, 1);
}

// Each entry method must bring the state manager and GetState to the same state. InMenu is last in
// the table because the check after the loop depends on it.
TEST_F(GameManagerTest, StateEntries) {
    BuildScene();
    Step();
    struct Entry {
        void (GameManager::*enter)();
        State state;
    };
    const Entry entries[] = {{&GameManager::InGame, State::INGAME}, {&GameManager::InWin, State::WIN},
                             {&GameManager::InLose, State::LOSE},   {&GameManager::InSettings, State::SETTINGS},
                             {&GameManager::InShop, State::SKIN},   {&GameManager::InChestRoom, State::CHEST_ROOM},
                             {&GameManager::InMenu, State::MENU}};
    for (const Entry& e : entries) {
        // Raised again before each entry, so the final check cannot pass on a value that an
        // earlier entry had cleared.
        game->hasWin = true;
        (game->*e.enter)();
        EXPECT_EQ(states->currentState, e.state);
        EXPECT_EQ(game->GetState(), e.state);
    }
    EXPECT_FALSE(game->hasWin);  // cleared by InMenu, before the change
    // Of the seven entries only InGame sends an event, and level_start carries the zero-based
    // level.
    EXPECT_EQ(AnalyticsEvents(), (std::vector<AnalyticsEvent>{{"level_start", {{"index", 0}}, std::nullopt}}));
}

// Closing the settings or the shop brings the menu back without counting as an arrival. Coming
// from a win counts, and so does entering the menu while already in it.
TEST_F(GameManagerTest, IsInMainMenuOnlyOnARealArrival) {
    BuildScene();
    Step();
    struct Case {
        void (GameManager::*from)();
        bool expected;
    };
    const Case cases[] = {{&GameManager::InSettings, false},
                          {&GameManager::InShop, false},
                          {&GameManager::InWin, true},
                          {&GameManager::InMenu, true}};
    for (const Case& c : cases) {
        (game->*c.from)();
        game->InMenu();
        // The previous state is printed on failure because it is what tells the rows apart.
        EXPECT_EQ(game->IsInMainMenu(), c.expected) << static_cast<int>(states->previousState);
    }
    game->InGame();
    EXPECT_FALSE(game->IsInMainMenu());
}

// Records the stage reached at each callback. By the WIN change the key flag is cleared, the best
// multiplier is raised and the analytics are sent, all still with level 2. Then the level goes up,
// onWin runs, and only afterwards does play stop and the sound start.
TEST_F(GameManagerTest, WinStepsComeInOrder) {
    BuildScene();
    Step();
    game->data->level = 2;
    game->data->keyRecovered = true;
    game->canPlay = true;
    // 45 of 60 gives the score of 75 expected below.
    tool->m_BladeValueInFinishLine = 45;
    level->m_BladeValueMax = 60;
    // The fresh record's best is -1, so reaching tile 1 reports tiles 0 and 1, two events.
    runway->m_MultiplierReachedIndex = 1;

    Lines seen;
    auto onState = states->UpdateStateChange.Subscribe([&](State s) {
        if (s != State::WIN) return;
        seen.push_back("WIN at level " + std::to_string(game->data->level));
        EXPECT_TRUE(game->hasWin);
        EXPECT_FALSE(game->data->keyRecovered);
        EXPECT_EQ(game->data->maxMultiplierReached, 1);
        EXPECT_EQ(AnalyticsEvents().size(), 1u);
        EXPECT_EQ(engine::FakeGameAnalytics::Current().DesignEvents().size(), 2u);
        EXPECT_TRUE(AudioManager::RecordedCalls().plays.empty());
    });
    game->onWin.AddFunction([&] {
        seen.push_back("onWin at level " + std::to_string(game->data->level));
        // Listeners of onWin still find play allowed; it is switched off after they have run.
        EXPECT_TRUE(game->canPlay);
        EXPECT_TRUE(AudioManager::RecordedCalls().plays.empty());
    });
    game->Win();

    EXPECT_EQ(seen, (Lines{"WIN at level 2", "onWin at level 3"}));
    // The index is the level that was won, taken before the increment.
    EXPECT_EQ(AnalyticsEvents(),
              (std::vector<AnalyticsEvent>{{"level_success", {{"index", 2}, {"score", 75}}, std::nullopt}}));
    EXPECT_EQ(engine::FakeGameAnalytics::Current().DesignEvents(),
              (std::vector<engine::FakeGameAnalytics::DesignEvent>{{"MaxMultiplier_0000", 2.0f},
                                                                   {"MaxMultiplier_0001", 2.0f}}));
    EXPECT_FALSE(game->canPlay);
    const AudioManager::PlayCall winSound{AudioEventOf(AudioEvents::Win), false, {}, {}, 0.0f, 0.0f};
    EXPECT_EQ(AudioManager::RecordedCalls().plays, std::vector<AudioManager::PlayCall>{winSound});
    // This win takes the level to 3, and the rate dialog belongs to the one that reaches 5.
    EXPECT_EQ(Corvane::Standalone::Dialogs::RateDialogsAsked(), 0);
}

// Exact halves go to the even neighbour: 1 of 8 is 12.5 and scores 12, 3 of 8 is 37.5 and scores
// 38. A maximum of 0 scores 0 and is never used as a divisor.
TEST_F(GameManagerTest, WinScoreRoundsHalfToEvenAndAnEmptyLevelScoresZero) {
    struct Case {
        int value, max, score;
    };
    const Case cases[] = {{45, 60, 75}, {1, 8, 12}, {3, 8, 38}, {60, 60, 100}, {0, 60, 0}, {7, 0, 0}};
    BuildScene();
    Step();
    for (const Case& c : cases) {
        // Each win adds an event, so the list is emptied to keep this row's at index 0.
        AnalyticsEvents().clear();
        tool->m_BladeValueInFinishLine = c.value;
        level->m_BladeValueMax = c.max;
        game->Win();
        ASSERT_EQ(AnalyticsEvents().size(), 1u);
        ASSERT_EQ(AnalyticsEvents()[0].data.size(), 2u);
        // The score is the second parameter, after the level index.
        EXPECT_EQ(AnalyticsEvents()[0].data[1], (engine::AnalyticsParameter{"score", c.score}))
            << c.value << "/" << c.max;
    }
}

// The rows build on one another through the record. The first raises the best to 2, the second
// reaches only 1 and reports nothing, and the third reports 3 and 4, the tiles beyond the best.
TEST_F(GameManagerTest, MaxMultiplierEventsOnlyForNewlyReachedTiles) {
    struct Case {
        int reached;
        Lines events;
        int bestAfter;
    };
    const Case wins[] = {
        {2, {"MaxMultiplier_0000", "MaxMultiplier_0001", "MaxMultiplier_0002"}, 2},
        {1, {}, 2},
        {4, {"MaxMultiplier_0003", "MaxMultiplier_0004"}, 4},
    };
    BuildScene();
    Step();
    level->m_BladeValueMax = 10;
    for (const Case& w : wins) {
        engine::FakeGameAnalytics::Current().ClearEvents();
        // Read before the win, which raises the level; the events carry the level that was played.
        const int levelBefore = game->data->level;
        runway->m_MultiplierReachedIndex = w.reached;
        game->Win();
        Lines got;
        for (const auto& e : engine::FakeGameAnalytics::Current().DesignEvents()) {
            got.push_back(e.eventId);
            EXPECT_EQ(e.value, static_cast<float>(levelBefore));
        }
        EXPECT_EQ(got, w.events) << "reached " << w.reached;
        EXPECT_EQ(game->data->maxMultiplierReached, w.bestAfter);
    }
}

// A record changed in memory past what a read allows: a win sends the events from tile 0 only
// and the level stops at the last one.
TEST_F(GameManagerTest, AWinFromARecordAtItsLimitsNeitherFloodsNorWraps) {
    BuildScene();
    Step();
    level->m_BladeValueMax = 10;
    engine::FakeGameAnalytics::Current().ClearEvents();
    // Counting up from here one tile at a time would send more than two billion events before
    // reaching tile 0.
    game->data->maxMultiplierReached = INT32_MIN;
    game->data->level = Data::kMaxLevel;
    runway->m_MultiplierReachedIndex = 1;
    game->Win();
    Lines got;
    for (const auto& e : engine::FakeGameAnalytics::Current().DesignEvents()) got.push_back(e.eventId);
    EXPECT_EQ(got, (Lines{"MaxMultiplier_0000", "MaxMultiplier_0001"}));
    EXPECT_EQ(game->data->maxMultiplierReached, 1);
    EXPECT_EQ(game->data->level, Data::kMaxLevel);
    // Skipping a level goes through the same limit as winning one.
    game->Skip();
    EXPECT_EQ(game->data->level, Data::kMaxLevel);
}

// Only the win that takes the level from 4 to 5 asks. The rows with 3 and 5 are its neighbours on
// either side, waited out well past the delay.
TEST_F(GameManagerTest, TheRateDialogComesOnceAfterTheFifthWinAfterTheDelay) {
    BuildScene();
    Step();
    level->m_BladeValueMax = 10;
    for (int before : {3, 5}) {
        game->data->level = before;
        game->Win();
        Step(200);
        EXPECT_EQ(Corvane::Standalone::Dialogs::RateDialogsAsked(), 0) << "level index " << before;
    }
    game->data->level = 4;
    game->Win();
    EXPECT_EQ(game->data->level, 5);
    game->InMenu();  // a state change does not cancel it
    Step(95);        // 1.484 s of the 1.5 s delay
    EXPECT_EQ(Corvane::Standalone::Dialogs::RateDialogsAsked(), 0);
    // Two more frames carry the wait from 1.484 s to just over 1.5 s.
    Step(2);
    EXPECT_EQ(Corvane::Standalone::Dialogs::RateDialogsAsked(), 1);
    // A second long wait shows that the request is not repeated.
    Step(200);
    EXPECT_EQ(Corvane::Standalone::Dialogs::RateDialogsAsked(), 1);
}

// The level info is looked up before anything is changed, so the exception leaves neither a
// half-made win nor a raised level behind.
TEST_F(GameManagerTest, AWinWithoutTheRunReportsASetupErrorAndChangesNothing) {
    BuildScene();
    Step();
    levels->SetCurrentLevelInfo(nullptr);
    EXPECT_THROW(game->Win(), std::logic_error);
    EXPECT_EQ(states->currentState, State::MENU);
    EXPECT_EQ(game->data->level, 0);
}

// The same method as for the win: the callback sees hasWin cleared and the event sent, while play
// is still allowed and no sound has been asked for.
TEST_F(GameManagerTest, LoseStepsComeInOrder) {
    BuildScene();
    Step();
    game->data->level = 6;
    game->hasWin = true;
    game->canPlay = true;
    Lines seen;
    auto onState = states->UpdateStateChange.Subscribe([&](State s) {
        seen.push_back("state " + std::to_string(static_cast<int>(s)));
        EXPECT_FALSE(game->hasWin);
        EXPECT_TRUE(game->canPlay);
        EXPECT_EQ(AnalyticsEvents().size(), 1u);
        EXPECT_TRUE(AudioManager::RecordedCalls().plays.empty());
    });
    game->Lose();
    // 3 is the numeric value of State::LOSE, and the list having one entry means that the state
    // changed once.
    EXPECT_EQ(seen, Lines{"state 3"});
    EXPECT_EQ(AnalyticsEvents(), (std::vector<AnalyticsEvent>{{"level_fail", {{"index", 6}}, std::nullopt}}));
    EXPECT_FALSE(game->canPlay);
    ASSERT_EQ(AudioManager::RecordedCalls().plays.size(), 1u);
    EXPECT_EQ(AudioManager::RecordedCalls().plays[0].audioEvent, AudioEventOf(AudioEvents::Lose));
    EXPECT_EQ(game->data->level, 6);
}

// Each store must write the record as it is at that moment, so the coins differ from event to
// event and a missed store would leave the earlier number in place.
TEST_F(GameManagerTest, PauseResumeAndQuitEachStoreTheStampedRecord) {
    BuildScene();
    Step();
    // Replaced by the running version when the record is stored; it must not survive into the
    // text.
    game->data->version = "old";
    struct Case {
        void (engine::World::*queue)(bool);
        bool value;
        int coins;
    };
    // The same queue call serves both events: true pauses, false resumes.
    const Case events[] = {{&engine::World::QueuePause, true, 10}, {&engine::World::QueuePause, false, 20}};
    for (const Case& e : events) {
        game->data->coins = e.coins;
        (world.*e.queue)(e.value);
        // The event is only queued above and is delivered during this frame.
        Step();
        const auto stored = Hollowmere::GameTemplate::Serializer::Deserialize<Data>(PlayerPrefs::GetString("SAVE"));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->coins, e.coins);
        EXPECT_EQ(stored->version, kAppVersion);
        // The first store after a fresh start carries the six default entries.
        EXPECT_EQ(stored->CharacterSkinsUnlocked, DefaultSkins());
    }
    game->data->coins = 30;
    // Quitting stores within the call, with no frame after it.
    world.Quit();
    const auto stored = Hollowmere::GameTemplate::Serializer::Deserialize<Data>(PlayerPrefs::GetString("SAVE"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->coins, 30);
}

// A win is written at the next pause, resume or quit and not by Win itself, so the stored text
// must be identical before and after.
TEST_F(GameManagerTest, WinningChangesTheRecordInMemoryOnly) {
    BuildScene();
    Step();
    const std::string stored = PlayerPrefs::GetString("SAVE");
    level->m_BladeValueMax = 10;
    game->Win();
    EXPECT_EQ(PlayerPrefs::GetString("SAVE"), stored);
}

// The cheat takes the level as the player counts it, from 1, and stores it from 0: 7 becomes 6,
// and both 1 and 0 become 0. With sounds on, the audio is switched off and on again; with sounds
// off, it is not touched.
TEST_F(GameManagerTest, SetCurrentLevelCheat) {
    struct Case {
        int level;
        bool sounds;
        int indexAfter;
        std::vector<bool> audioSwitches;
    };
    const Case cases[] = {{1, true, 0, {false, true}}, {0, true, 0, {false, true}}, {7, false, 6, {}}};
    BuildScene();
    Step();
    for (const Case& c : cases) {
        game->data->sounds = c.sounds;
        // Differs from each expected index, so a cheat that did nothing would fail.
        game->data->level = 3;
        game->hasWin = true;
        game->InWin();
        // Drops the calls made by start-up and by earlier rows, leaving those of the cheat.
        AudioManager::RecordedCalls() = {};
        engine::Haptics::ClearCalls();
        GameManager::SetCurrentLevel(c.level);
        EXPECT_EQ(game->data->level, c.indexAfter) << c.level;
        EXPECT_EQ(states->currentState, State::MENU);
        EXPECT_FALSE(game->hasWin);
        EXPECT_EQ(AudioManager::RecordedCalls().setAudioEnabled, c.audioSwitches) << c.level;
        EXPECT_EQ(StopsOfContinuousHaptic(), 1);
    }
}

// The number is a count of skins and not an index: 2 unlocks indices 0 and 1, and 0 locks even the
// first. The selected skin goes back to index 0, so the choice cannot stay on one that has just
// been locked.
TEST_F(GameManagerTest, SkinUnlockCheats) {
    BuildScene();
    Step();
    int characterUpdates = 0, toolUpdates = 0;
    auto a = GameManager::OnCharacterSkinUpdated.Subscribe([&] { ++characterUpdates; });
    auto b = GameManager::OnCuttingObjectSkinUpdated.Subscribe([&] { ++toolUpdates; });
    game->data->CurrentSkinCharacterID = 3;
    game->data->CurrentSkinCuttingObjectID = 2;
    GameManager::SetBodySkinUnlock(2);
    GameManager::SetNeckSkinUnlock(0);
    EXPECT_EQ(game->data->CharacterSkinsUnlocked, (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(game->data->CuttingObjectSkinsUnlocked, std::vector<bool>(6, false));
    EXPECT_EQ(game->data->CurrentSkinCharacterID, 0);
    EXPECT_EQ(game->data->CurrentSkinCuttingObjectID, 0);
    // Characters and tools have separate events, and each cheat raises its own one once.
    EXPECT_EQ(characterUpdates, 1);
    EXPECT_EQ(toolUpdates, 1);
}

// Uses a bare world and no fixture, so no game manager exists. The cheats are static and can be
// called at such a time; they must return quietly.
TEST(GameManagerCheats, DoNothingWithoutAGameManager) {
    engine::World world;
    GameManager::SetCurrentLevel(3);
    GameManager::SetBodySkinUnlock(3);
    GameManager::SetNeckSkinUnlock(3);
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

}  // namespace
