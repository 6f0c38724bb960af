// The settings panel as a player uses it: the switches show the saved choice, act at once (no
// sound plays while sound is off, the blade's idle hum comes back when it is turned on again, no
// haptic reaches the phone while vibration is off) and are still there after a restart.
#include <gtest/gtest.h>
#include <string>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/SceneObjects.h"
#include "tests/apps/game/GameSessionFixture.h"

namespace {

using gamesession::Session;
using Hollowmere::GameTemplate::State;

// Scene paths the test taps and reads. Each switch has an On and an Off child, and the one shown
// tells its state. Taps go to the row above them, "/Sound" or "/Vibration", so the same tap flips
// the switch either way.
constexpr const char* kSettings = "InterfaceManager/Settings";
const std::string kSoundOn = std::string(kSettings) + "/Sound/Switch/On";
const std::string kSoundOff = std::string(kSettings) + "/Sound/Switch/Off";
const std::string kVibrationOn = std::string(kSettings) + "/Vibration/Switch/On";
const std::string kVibrationOff = std::string(kSettings) + "/Vibration/Switch/Off";

// Adds 1 for each source whose isPlaying() is true at this instant. A source still fading out can
// count, so let fades finish before expecting 0.
int PlayingSources() {
    int n = 0;
    for (const engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>()) n += s->isPlaying();
    return n;
}

// The hum is recognised only as a source that is both playing and looping; any other looping sound
// would satisfy this too.
bool IdleHumPlaying() {
    for (const engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
        if (s->isPlaying() && s->loop()) return true;
    return false;
}

class SettingsPanelTest : public gamesession::GameSessionTest {};

TEST_F(SettingsPanelTest, SwitchesActAtOnceAndSurviveARestart) {
    {
        // The block ends this session before the next one starts, so the next has to read the
        // choices from the save.
        Session game;
        // Without a hum here, the later count of 0 would not show that the switch silenced
        // anything.
        ASSERT_TRUE(IdleHumPlaying()) << "the menu hums before anything is switched";
        game.Tap("InterfaceManager/Menu/Settings");
        ASSERT_EQ(Session::Now(), State::SETTINGS);
        EXPECT_TRUE(Session::Shown(kSoundOn));
        EXPECT_FALSE(Session::Shown(kSoundOff));
        EXPECT_TRUE(Session::Shown(kVibrationOn));

        game.Tap(std::string(kSettings) + "/Sound");
        game.Seconds(0.5f);  // the stopped sounds fade out
        EXPECT_FALSE(Session::Game().data->sounds);
        EXPECT_TRUE(Session::Shown(kSoundOff));
        EXPECT_FALSE(Session::Shown(kSoundOn));
        EXPECT_EQ(PlayingSources(), 0);
        // Silence alone could mean that nothing asked for a sound, so one is requested directly
        // and must be refused with null.
        EXPECT_EQ(Corvane::AudioManager::Play(AudioEvents::Button_Open), nullptr) << "a sound plays while sound is off";

        game.Tap(std::string(kSettings) + "/Vibration");
        EXPECT_FALSE(Session::Game().data->vibrations);
        EXPECT_TRUE(Session::Shown(kVibrationOff));
        // Drops haptics recorded by earlier taps, leaving Close as the only tap measured.
        engine::Haptics::ClearCalls();
        game.Tap(std::string(kSettings) + "/Close");  // a button with a haptic
        EXPECT_EQ(Session::Now(), State::MENU);
        EXPECT_TRUE(engine::Haptics::Calls().empty()) << "a haptic while vibration is off";
    }
    {
        Session game;
        EXPECT_FALSE(Session::Game().data->sounds);
        EXPECT_FALSE(Session::Game().data->vibrations);
        // Checked before any tap, so a hum started during loading is caught.
        EXPECT_EQ(PlayingSources(), 0) << "the restarted game makes sound";
        game.Tap("InterfaceManager/Menu/Settings");
        EXPECT_TRUE(Session::Shown(kSoundOff));
        EXPECT_TRUE(Session::Shown(kVibrationOff));

        game.Tap(std::string(kSettings) + "/Sound");
        EXPECT_TRUE(Session::Game().data->sounds);
        EXPECT_TRUE(Session::Shown(kSoundOn));
        EXPECT_TRUE(IdleHumPlaying()) << "turning sound on does not bring the idle hum back";
        game.Tap(std::string(kSettings) + "/Vibration");
        // Cleared after the vibration tap, so a haptic from the switch itself cannot satisfy the
        // check on Close.
        engine::Haptics::ClearCalls();
        game.Tap(std::string(kSettings) + "/Close");
        EXPECT_FALSE(engine::Haptics::Calls().empty()) << "no haptic with vibration back on";
    }
    // A third start shows that switching back on is saved too, not just switching off.
    Session game;
    EXPECT_TRUE(Session::Game().data->sounds);
    EXPECT_TRUE(Session::Game().data->vibrations);
}

}  // namespace
