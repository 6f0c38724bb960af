// The game as the program plays it (its setup, its frame, the null renderer), driven by the
// checked-in touch scripts: levels played to their end and past the end-of-level screens, with
// the saved record advancing in memory and stored when the program quits.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseBannerAd.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "Scripts/Game/Frame/Data.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Frame/PlayLog.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/GameTemplate/SaveSystem/Save.h"
#include "Scripts/GameTemplate/Serializer.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "apps/game/GameSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/app/InputScript.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/apps/game/LoadingScreen.h"
#include "tests/support/ScriptedAds.h"

namespace {

using Hollowmere::GameTemplate::Serializer;
using Hollowmere::GameTemplate::State;
using Hollowmere::GameTemplate::StateManager;
using Hollowmere::GameTemplate::SaveSystem::BaseData;
using Hollowmere::GameTemplate::SaveSystem::Save;

constexpr const char* kOneLevel = "apps/game/scripts/one-level.txt";
constexpr const char* kThreeLevels = "apps/game/scripts/three-levels.txt";
constexpr const char* kDoubledClaim = "apps/game/scripts/doubled-claim.txt";
constexpr int kMaxFrames = 3000;  // 50 s of game time: far more than a level and its screens

// What one run of the program came to.
struct Session {
    Data atStart;  // the record as the game manager loaded it
    std::vector<PlayLog::Outcome> outcomes;
    int coinsAtEnd = 0;            // the balance when the level closed, before the claim
    std::string playedLevel;       // the level object's name
    int builtAfter = 0;            // the level number built when the menu came back (0: none)
    std::shared_ptr<Data> record;  // the record in memory when the program quit
    std::string summary;
};

class PlayThroughTest : public ::testing::Test {
protected:
    PlayThroughTest() {
        adtest::ScriptedAds::Reset();
        engine::RegisterRenderTypes();
        // The script's coordinates are the game's screen; the device is kept tiny so that the
        // null renderer's pixel work does not cost the test its time.
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(9, 16)));
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
    }
    ~PlayThroughTest() override {
        engine::Graphics::Shutdown();
        adtest::ScriptedAds::Reset();
    }

    static void StoreRecordAtLevel(int level) {
        Data record;
        record.level = level;
        Save::Store(record, Save::KEYNAME);
        engine::PlayerPrefs::Close();
    }

    // Starts the program, plays the script (none: the touches come from eachFrame) until
    // `levelCount` levels have closed and the menu has built the next one (or the frames run
    // out), then quits and closes the preferences as the program does at its end; the
    // process's record goes with it.
    Session Play(const char* scriptPath, const std::function<void(engine::AppWorld&)>& eachFrame = {},
                 std::size_t levelCount = 1) {
        Session s;
        // Without a script of its own, the run answers the first launch's consent as the scripts do.
        engine::InputScript script = gamestart::ScriptWithConsent();
        std::string error;
        if (scriptPath) {
            EXPECT_TRUE(script.Load(scriptPath, error)) << error;
        }
        const engine::AppSetup setup = game::MakeGameSetup();
        {
            engine::AppWorld app;
            setup.buildScene(app.world());
            const PlayLog& played = app.world().Service<PlayLog>();
            gamestart::RunThroughLoading(app, &script);
            GameManager* game = GameManager::Instance();
            if (!game || !StateManager::Instance() || !Run::LevelManager::Instance()) {
                ADD_FAILURE() << "the game scene did not load (is the working directory the project root?)";
                return s;
            }
            s.atStart = *game->data;
            Run::LevelManager& levels = *Run::LevelManager::Instance();
            engine::Handle<Run::LevelInfo> level = levels.CurrentLevelInfo();
            if (level) s.playedLevel = level->gameObject()->name();
            engine::Handle<Run::LevelInfo> closed;  // the level in hand when the last one closed
            while (app.frames() < kMaxFrames * static_cast<int>(levelCount)) {
                app.RunFrame(&script);
                if (eachFrame) eachFrame(app);
                if (played.outcomes().size() > s.outcomes.size()) {
                    if (s.outcomes.empty()) s.coinsAtEnd = game->data->coins;
                    s.outcomes = played.outcomes();
                    closed = levels.CurrentLevelInfo();
                }
                const bool rebuilt = levels.CurrentLevelInfo() && levels.CurrentLevelInfo() != closed.Get();
                if (s.outcomes.size() >= levelCount && StateManager::Instance()->currentState == State::MENU &&
                    rebuilt) {
                    s.builtAfter = levels.LevelIndex();
                    break;
                }
            }
            s.outcomes = played.outcomes();
            s.record = game->data;
            app.world().Quit();
            s.summary = played.Summary();
        }
        engine::PlayerPrefs::Close();
        BaseData::SetInstance(nullptr);
        return s;
    }

    static std::string StoredRecord() { return engine::PlayerPrefs::GetString(Save::KEYNAME); }

    gametest::PrefsForTest prefs;
    engine::Log::Capture log;
};

// From the last hand-made level into the generated ones: each level is played by a run of the
// program of its own (start, one level, back to the menu, quit), as a player who closes the
// game between levels, so the record goes through the preferences every time.
TEST_F(PlayThroughTest, ThreeLevelsFromTouchesAdvanceTheRecordAndStoreItOnQuit) {
    StoreRecordAtLevel(2);
    int handMade = 0;
    for (int played = 0; played < 3; ++played) {
        SCOPED_TRACE("level index " + std::to_string(2 + played));
        const std::string storedBefore = StoredRecord();
        const Session s = Play(kOneLevel, [&handMade](engine::AppWorld&) {
            if (const Run::Library* library = Run::Library::Instance())
                handMade = static_cast<int>(library->m_Levels.size());
        });
        const int index = 2 + played;

        // The program read the record the previous one stored (the seeded record's empty skin
        // lists are filled in memory when it is loaded).
        if (played > 0) {
            EXPECT_EQ(Serializer::Serialize(s.atStart), storedBefore);
        }
        EXPECT_EQ(s.atStart.level, index);

        // The level the index picks: the last hand-made one, then generated ones seeded by it.
        ASSERT_EQ(handMade, 3);
        if (index < handMade) {
            EXPECT_EQ(s.playedLevel.rfind("Level_0" + std::to_string(index + 1), 0), 0u) << s.playedLevel;
        } else {
            EXPECT_TRUE(s.playedLevel.ends_with("_" + std::to_string(index + 1))) << s.playedLevel;
        }

        // Won from the touches, claimed from the win screen's button, and on to the next level.
        ASSERT_EQ(s.outcomes.size(), 1u) << s.summary;
        EXPECT_EQ(s.outcomes[0].level, index + 1);
        ASSERT_TRUE(s.outcomes[0].won) << s.summary;
        EXPECT_GE(s.outcomes[0].multiplier, 1.0f);
        EXPECT_EQ(s.builtAfter, index + 2);
        ASSERT_NE(s.record, nullptr);
        EXPECT_EQ(s.record->level, index + 1);
        EXPECT_GE(s.coinsAtEnd, s.atStart.coins);  // coins picked on the way
        EXPECT_EQ(s.record->coins, s.coinsAtEnd + static_cast<int>(100.0f * s.outcomes[0].multiplier));
        EXPECT_EQ(s.summary, "levels: " + std::to_string(index + 1) + " won " +
                                 PlayLog::FormatMultiplier(s.outcomes[0].multiplier) + "; coins " +
                                 std::to_string(s.record->coins));

        // Stored on quit: reading the stored text back gives the record the program held.
        const std::unique_ptr<Data> stored = Serializer::Deserialize<Data>(StoredRecord());
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(Serializer::Serialize(*stored), Serializer::Serialize(*s.record));
        EXPECT_EQ(stored->level, index + 1);
        EXPECT_EQ(stored->coins, s.record->coins);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The run gives no way yet to lose the first levels by touch, so the level is lost through the
// game manager in the middle of the run; the retry is the script's touch on the lose screen.
TEST_F(PlayThroughTest, ALostLevelIsRetriedFromTheLoseScreenAndKeepsItsIndex) {
    StoreRecordAtLevel(3);
    bool lost = false;
    const Session s = Play(kOneLevel, [&lost](engine::AppWorld& app) {
        if (!lost && app.frames() == 300 + gamestart::kLoadingFrames) {
            lost = true;
            GameManager::Instance()->Lose();
        }
    });
    ASSERT_TRUE(lost);
    ASSERT_EQ(s.outcomes.size(), 1u) << s.summary;
    EXPECT_EQ(s.outcomes[0].level, 4);
    EXPECT_FALSE(s.outcomes[0].won);
    EXPECT_EQ(s.builtAfter, 4);  // the same level again
    ASSERT_NE(s.record, nullptr);
    EXPECT_EQ(s.record->level, 3);
    EXPECT_EQ(s.summary, "levels: 4 lost; coins " + std::to_string(s.record->coins));
}

// Two levels of a fresh game in one run of the program, with the touches a player gives as the
// screens come: tap to play, run, claim, the next level's menu, tap to play, run, win, claim.
// The runner, its tool and the camera live across the levels; the second run starts from the
// start of the track, as the first did, and lasts as long as its track.
TEST_F(PlayThroughTest, TwoLevelsInOneSessionAreEachRunFromTheStartOfTheTrack) {
    struct RunRecord {
        float startZ = 0.0f;
        int frames = 0;
    };
    std::vector<RunRecord> runs;
    State shown = State::MENU;
    int framesShown = 0;
    const Session s = Play(
        nullptr,
        [&](engine::AppWorld&) {
            const State state = StateManager::Instance()->currentState;
            if (state != shown) {
                shown = state;
                framesShown = 0;
                if (state == State::INGAME)
                    runs.push_back({Run::CharacterModel::Instance()->transform()->position().z});
            }
            ++framesShown;
            if (state == State::INGAME) ++runs.back().frames;
            // A second into the menu (past its start lock) the tap to play; a second and a half
            // into the win screen its plain claim.
            const int at = state == State::MENU ? 60 : state == State::WIN ? 90 : -1;
            const engine::Vector2 where = state == State::MENU ? engine::Vector2(360, 640) : engine::Vector2(360, 485);
            auto tap = [&](int frame) {
                if (framesShown == frame)
                    engine::Input::Queue(engine::InputEvent::Touch(engine::InputEvent::Type::TouchDown, 0, where));
                if (framesShown == frame + 2)
                    engine::Input::Queue(engine::InputEvent::Touch(engine::InputEvent::Type::TouchUp, 0, where));
            };
            tap(at);
            // The progress screen's NEXT, in the claim's place, once its fill has ended.
            if (state == State::WIN) tap(at + 150);
        },
        2);

    ASSERT_EQ(s.outcomes.size(), 2u) << s.summary;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s.outcomes[i].level, i + 1);
        EXPECT_TRUE(s.outcomes[i].won) << s.summary;
    }
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[1].startZ, runs[0].startZ);
    for (const RunRecord& run : runs) EXPECT_GT(run.frames, 3 * 60);  // the shortest track takes longer
    EXPECT_EQ(s.builtAfter, 3);
    ASSERT_NE(s.record, nullptr);
    EXPECT_EQ(s.record->level, 2);
    EXPECT_EQ(s.summary, "levels: 1 won " + PlayLog::FormatMultiplier(s.outcomes[0].multiplier) + ", 2 won " +
                             PlayLog::FormatMultiplier(s.outcomes[1].multiplier) + "; coins " +
                             std::to_string(s.record->coins));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The development ads as a player meets them: what showed full screen, with the levels closed
// and the coins held at that moment, and when each closed.
struct FullScreenAds {
    struct Seen {
        Corvane::AdType type = Corvane::AdType::Banner;
        std::string placement;
        std::size_t levelsClosed = 0;
    };
    struct Closed {
        Corvane::AdType type = Corvane::AdType::Banner;
        int coins = 0;
    };
    explicit FullScreenAds(const std::size_t& levelsClosed) {
        seenSubscription = Corvane::AdManager::OnAdSeen.Subscribe(
            [this, &levelsClosed](Corvane::AdType type, const std::string& placement, const std::string&) {
                if (type != Corvane::AdType::Banner) seen.push_back({type, placement, levelsClosed});
            });
        closedSubscription = Corvane::AdManager::OnAdClosed.Subscribe([this](Corvane::AdType type) {
            const GameManager* game = GameManager::Instance();
            if (type != Corvane::AdType::Banner) closed.push_back({type, game && game->data ? game->data->coins : -1});
        });
    }
    std::vector<Seen> seen;
    std::vector<Closed> closed;
    engine::Subscription seenSubscription;
    engine::Subscription closedSubscription;
};

// A fresh game from the loading screen: the banner shows under the screens, which are lifted
// above it, three levels are won with the plain claim, and the third claim brings the
// interstitial, which the script closes with its button before the next level's menu comes.
TEST_F(PlayThroughTest, TheThirdPlainClaimShowsAnInterstitialClosedByItsButton) {
    std::size_t levelsClosed = 0;
    FullScreenAds ads(levelsClosed);
    bool bannerChecked = false;
    float lift = -1.0f;
    const Session s = Play(
        kThreeLevels,
        [&](engine::AppWorld& app) {
            if (const PlayLog* played = app.world().FindService<PlayLog>()) levelsClosed = played->outcomes().size();
            if (!bannerChecked && StateManager::Instance() && StateManager::Instance()->currentState == State::MENU) {
                bannerChecked = true;
                EXPECT_TRUE(Corvane::AdManager::IsBannerVisible());
                if (const engine::GameObject* zone = engine::GameObject::Find("UI/SafeZone"))
                    lift = static_cast<const engine::RectTransform*>(zone->transform())->offsetMin().y;
            }
        },
        3);
    EXPECT_TRUE(bannerChecked);
    EXPECT_FLOAT_EQ(lift, Corvane::BaseBannerAd::DEFAULT_BANNER_HEIGHT);

    ASSERT_EQ(s.outcomes.size(), 3u) << s.summary;
    for (const PlayLog::Outcome& outcome : s.outcomes) EXPECT_TRUE(outcome.won) << s.summary;
    ASSERT_EQ(ads.seen.size(), 1u);
    EXPECT_EQ(ads.seen[0].type, Corvane::AdType::Interstitial);
    EXPECT_EQ(ads.seen[0].levelsClosed, 3u);
    ASSERT_EQ(ads.closed.size(), 1u);
    EXPECT_EQ(ads.closed[0].type, Corvane::AdType::Interstitial);
    EXPECT_EQ(s.builtAfter, 4);  // the chain went on to the next level once the ad was closed
    EXPECT_EQ(Corvane::MobileToolkitProfile::Instance().AdsInterSeenCount(), 1);
    ASSERT_NE(s.record, nullptr);
    EXPECT_EQ(s.record->level, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The win screen's doubled claim: the first video is closed by its close button and pays
// nothing, the second ends with its reward button and pays the doubled claim; no interstitial
// follows a claim a video paid.
TEST_F(PlayThroughTest, TheDoubledClaimPaysOnlyAVideoEndedByItsRewardButton) {
    StoreRecordAtLevel(2);
    std::size_t levelsClosed = 0;
    FullScreenAds ads(levelsClosed);
    int plain = 0;
    int doubled = 0;
    const Session s = Play(kDoubledClaim, [&](engine::AppWorld&) {
        const Run::LevelManager* levels = Run::LevelManager::Instance();
        if (levels && StateManager::Instance()->currentState == State::WIN && ads.closed.empty()) {
            plain = levels->GetLevelWinCoins(false);
            doubled = levels->GetLevelWinCoins(true);
        }
    });
    ASSERT_EQ(s.outcomes.size(), 1u) << s.summary;
    ASSERT_TRUE(s.outcomes[0].won) << s.summary;
    EXPECT_GT(plain, 0);
    EXPECT_EQ(doubled, 2 * plain);

    ASSERT_EQ(ads.seen.size(), 2u);
    for (const FullScreenAds::Seen& seen : ads.seen) {
        EXPECT_EQ(seen.type, Corvane::AdType::RewardedVideo);
        EXPECT_EQ(seen.placement, "win");
    }
    ASSERT_EQ(ads.closed.size(), 2u);
    EXPECT_EQ(ads.closed[0].coins, s.coinsAtEnd);  // closed: nothing paid
    ASSERT_NE(s.record, nullptr);
    EXPECT_EQ(s.record->coins, s.coinsAtEnd + doubled);
    EXPECT_EQ(s.record->level, 3);
    EXPECT_EQ(s.builtAfter, 4);
    EXPECT_EQ(Corvane::MobileToolkitProfile::Instance().AdsRewardedSeenCount(), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The lose screen's skip: its video, ended by the reward button, moves the record past the lost
// level, and the menu builds the next one.
TEST_F(PlayThroughTest, TheLoseScreensSkipThroughAVideoMovesOnToTheNextLevel) {
    StoreRecordAtLevel(3);
    std::size_t levelsClosed = 0;
    FullScreenAds ads(levelsClosed);
    State shown = State::MENU;
    // Touches planned by program frame as the screens come, so that a finger lifts even when
    // its screen has gone.
    std::vector<std::pair<int, engine::InputEvent>> touches;
    auto tap = [&touches](int frame, engine::Vector2 where) {
        touches.push_back({frame, engine::InputEvent::Touch(engine::InputEvent::Type::TouchDown, 0, where)});
        touches.push_back({frame + 2, engine::InputEvent::Touch(engine::InputEvent::Type::TouchUp, 0, where)});
    };
    int loseAt = -1;
    const Session s = Play(nullptr, [&](engine::AppWorld& app) {
        const int now = app.frames();
        const State state = StateManager::Instance()->currentState;
        if (now == gamestart::kFirstGameFrame + 60) tap(now, {360, 640});  // tap to play
        if (state != shown) {
            shown = state;
            // No touch loses a first level yet: the game manager does, two seconds into the run.
            if (state == State::INGAME) loseAt = now + 120;
            if (state == State::LOSE) {
                tap(now + 90, {360, 665});   // skip the level through a video
                tap(now + 150, {360, 440});  // the video's reward button
            }
        }
        if (now == loseAt) GameManager::Instance()->Lose();
        for (const auto& [frame, touch] : touches)
            if (frame == now) engine::Input::Queue(touch);
    });
    ASSERT_EQ(s.outcomes.size(), 1u) << s.summary;
    EXPECT_FALSE(s.outcomes[0].won);
    ASSERT_EQ(ads.seen.size(), 1u);
    EXPECT_EQ(ads.seen[0].type, Corvane::AdType::RewardedVideo);
    EXPECT_EQ(ads.seen[0].placement, "skip");
    ASSERT_NE(s.record, nullptr);
    EXPECT_EQ(s.record->level, 4);
    EXPECT_EQ(s.builtAfter, 5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(PlayLog, MultipliersReadAsTheRunwayShowsThem) {
    const std::vector<std::pair<float, const char*>> cases = {
        {1.0f, "x1.0"}, {1.4f, "x1.4"}, {1.2f + 0.2f * 4, "x2.0"}, {1.25f, "x1.25"}, {12.0f, "x12.0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(PlayLog::FormatMultiplier(value), text) << value;
}

}  // namespace
