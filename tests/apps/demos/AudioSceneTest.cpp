// Scene "audio" as a user plays it, heard through the recording device: T starts the loop, R
// switches all sound off (silence) and on again (T is heard again), P pauses everything (silence)
// and resumes it; L and K move the mixer read-out between 0 and the set volume.
#include <gtest/gtest.h>
#include <string>

#include "Tools/Demos/Audio/DEMO_AudioController.h"
#include "Tools/Demos/Audio/DEMO_AudioTrigger2D.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/null/NullAudioDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/apps/demos/DemoPlay.h"

namespace {

using Corvane::Audio::Demo::DEMO_AudioController;

constexpr const char* kScript = R"(
10 key down T
11 key up T
40 key down R
41 key up R
80 key down R
81 key up R
82 key down T
83 key up T
120 key down P
121 key up P
160 key down P
161 key up P
190 key down L
191 key up L
210 key down K
211 key up K
)";

// What the device would make heard: a live voice, not paused, above a whisper.
bool Audible(engine::AudioSystem& audio) {
    const auto& device = static_cast<const engine::NullAudioDevice&>(audio.device());
    for (const auto& [id, voice] : device.voices())
        if (!voice.paused && voice.params.gain > 0.01f) return true;
    return false;
}

TEST(AudioScene, SoundSilenceSoundAgainPausedResumed) {
    demotest::DemoPlay play("audio", kScript);
    engine::AudioSystem& audio = play.app().world().Service<engine::AudioSystem>();
    ASSERT_TRUE(audio.Open("null"));
    struct Expect {
        int frame;
        bool audible;
        const char* what;
    };
    for (const Expect& e : {Expect{8, false, "before T"}, Expect{30, true, "T"}, Expect{75, false, "R: off"},
                            Expect{100, true, "R, T: on and played again"}, Expect{150, false, "P: paused"},
                            Expect{180, true, "P: resumed"}}) {
        play.RunTo(e.frame);
        EXPECT_EQ(Audible(audio), e.audible) << e.what << " at frame " << e.frame;
    }
    auto* controller = engine::GameObject::Find("AudioManager")->GetComponent<DEMO_AudioController>();
    const engine::Text* readOut = engine::GameObject::Find("Canvas/ReadOut")->GetComponent<engine::Text>();
    EXPECT_FLOAT_EQ(controller->m_DEBUGCurrentValue, 0.8f);  // the mixer's authored 0 dB
    play.RunTo(200);
    EXPECT_FLOAT_EQ(controller->m_DEBUGCurrentValue, 0.0f) << "L: volume off";
    EXPECT_NE(readOut->text().find("MainVolume 0.00"), std::string::npos) << readOut->text();
    play.RunTo(220);
    EXPECT_FLOAT_EQ(controller->m_DEBUGCurrentValue, 0.8f) << "K: volume on";
    EXPECT_TRUE(Audible(audio));
}

TEST(AudioScene, TheReadOutMapsTheMixersRangeOntoZeroToOne) {
    EXPECT_FLOAT_EQ(DEMO_AudioController::ReadOutOf(-80.0f), 0.0f);
    EXPECT_FLOAT_EQ(DEMO_AudioController::ReadOutOf(20.0f), 1.0f);
    EXPECT_FLOAT_EQ(DEMO_AudioController::ReadOutOf(0.0f), 0.8f);
}

// The triggers' three keys share one default: one press starts the sound, stops it and pauses it,
// so nothing is heard (the scene gives its triggers keys of their own).
TEST(AudioScene, ATriggerLeftWithOneKeyForAllThreeIsNeverHeard) {
    demotest::DemoPlay play("audio", "10 key down Q\n11 key up Q\n");
    engine::AudioSystem& audio = play.app().world().Service<engine::AudioSystem>();
    ASSERT_TRUE(audio.Open("null"));
    play.RunTo(1);
    auto* trigger = engine::GameObject::Create("OneKey")->AddComponent<Corvane::Audio::Demo::DEMO_AudioTrigger2D>();
    EXPECT_EQ(trigger->m_StartKeycode, engine::KeyCode::T);
    EXPECT_EQ(trigger->m_StopKeycode, engine::KeyCode::T);
    EXPECT_EQ(trigger->m_PauseKeycode, engine::KeyCode::T);
    trigger->m_StartKeycode = trigger->m_StopKeycode = trigger->m_PauseKeycode = engine::KeyCode::Q;
    trigger->m_AudioEnum = Corvane::DEMO_AudioEvents::Multi_Loop;
    trigger->m_IsLooping = true;
    for (int frame = 10; frame < 60; ++frame) {
        play.RunTo(frame);
        EXPECT_FALSE(Audible(audio)) << "frame " << frame;
    }
    EXPECT_NE(trigger->m_UsedSource.Get(), nullptr) << "it did play, and paused at once";
}

}  // namespace
