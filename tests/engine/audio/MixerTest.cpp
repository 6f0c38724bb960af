/*
 * Tests mixer volumes without a world or an audio device. It starts with the decibel conversions
 * that group gains rest on, then uses a small tree, Master with Music and SFX and with UI below
 * SFX, to check gains, exposed parameters and path lookup. A group has an authored volume, and an
 * exposed parameter can override it until it is cleared; EffectiveGain reflects whichever is in
 * force.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(Decibels, ConvertBothWaysWithMinus80AsSilence) {
    struct Case {
        float db, gain;
    };
    for (Case c : {Case{0.0f, 1.0f}, Case{-6.0206f, 0.5f}, Case{-20.0f, 0.1f}, Case{-40.0f, 0.01f}, Case{6.0206f, 2.0f},
                   Case{20.0f, 10.0f}}) {
        // The tolerance scales with the gain, so 0.01 is checked as strictly as 10.
        EXPECT_NEAR(DecibelsToGain(c.db), c.gain, c.gain * 1e-4f) << c.db;
        EXPECT_NEAR(GainToDecibels(c.gain), c.db, 1e-3f) << c.gain;
    }
    EXPECT_EQ(DecibelsToGain(-80.0f), 0.0f);
    EXPECT_EQ(DecibelsToGain(-200.0f), 0.0f);
    EXPECT_EQ(DecibelsToGain(NAN), 0.0f);
    // Silence is a cut-off at -80 dB, not a fade: just above it the gain is still about 0.0001.
    EXPECT_GT(DecibelsToGain(-79.9f), 0.0f);
    EXPECT_EQ(GainToDecibels(0.0f), -80.0f);
    // A gain of 1e-9 would be -180 dB, so the result is held at the floor.
    EXPECT_EQ(GainToDecibels(1e-9f), -80.0f);
}

class Mixer : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the mixer must come before the groups it
    // creates, and sfx before ui. The references must stay valid while more groups are added.
    AudioMixer mixer{"Main"};
    AudioMixerGroup& music = mixer.AddGroup("Music");
    AudioMixerGroup& sfx = mixer.AddGroup("SFX");
    AudioMixerGroup& ui = mixer.AddGroup("UI", &sfx);
};

TEST_F(Mixer, GroupGainIsTheProductUpTheTree) {
    EXPECT_EQ(ui.path(), "Master/SFX/UI");
    EXPECT_EQ(ui.EffectiveGain(), 1.0f);
    sfx.SetVolumeDecibels(-20.0f);
    ui.SetVolumeDecibels(-6.0206f);
    // 0.1 from SFX times 0.5 from UI. Master at -80 dB below then turns the whole product into
    // exactly 0.
    EXPECT_NEAR(ui.EffectiveGain(), 0.05f, 1e-5f);
    mixer.master().SetVolumeDecibels(-80.0f);
    EXPECT_EQ(ui.EffectiveGain(), 0.0f);
    EXPECT_EQ(music.EffectiveGain(), 0.0f);
    // Authored volumes stay in the mixer's range.
    music.SetVolumeDecibels(50.0f);
    EXPECT_EQ(music.volumeDecibels(), 20.0f);
    music.SetVolumeDecibels(-500.0f);
    EXPECT_EQ(music.volumeDecibels(), -80.0f);
}

TEST_F(Mixer, ExposedParametersSetGetAndClearInDecibels) {
    music.SetVolumeDecibels(-3.0f);
    ASSERT_TRUE(mixer.ExposeVolume("MusicVolume", music));
    EXPECT_EQ(mixer.exposedParameters(), std::vector<std::string>{"MusicVolume"});

    float value = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -3.0f);
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -12.0f));
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -12.0f);
    EXPECT_NEAR(music.EffectiveGain(), std::pow(10.0f, -12.0f / 20.0f), 1e-6f);
    EXPECT_EQ(music.volumeDecibels(), -3.0f);  // the authored value is kept

    // A value below the range is accepted and raised to -80, unlike NaN, which SetFloat refuses.
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -120.0f));
    mixer.GetFloat("MusicVolume", value);
    EXPECT_EQ(value, -80.0f);
    EXPECT_EQ(music.EffectiveGain(), 0.0f);

    // Clearing drops the override, so GetFloat falls back to the authored -3 dB.
    ASSERT_TRUE(mixer.ClearFloat("MusicVolume"));
    mixer.GetFloat("MusicVolume", value);
    EXPECT_EQ(value, -3.0f);
}

TEST_F(Mixer, UnknownOrBadParametersChangeNothing) {
    Log::Capture capture;
    ASSERT_TRUE(mixer.ExposeVolume("MusicVolume", music));
    float value = 7.0f;
    EXPECT_FALSE(mixer.SetFloat("musicvolume", -10.0f));  // names are exact
    EXPECT_FALSE(mixer.GetFloat("Nope", value));
    EXPECT_EQ(value, 7.0f);
    EXPECT_FALSE(mixer.ClearFloat("Nope"));
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", NAN));
    EXPECT_EQ(music.EffectiveGain(), 1.0f);

    AudioMixer other("Other");
    EXPECT_FALSE(mixer.ExposeVolume("MusicVolume", sfx));         // taken
    EXPECT_FALSE(mixer.ExposeVolume("", sfx));                    // empty
    EXPECT_FALSE(mixer.ExposeVolume("Foreign", other.master()));  // another mixer's group
    // One error for each refused ExposeVolume call; the failed lookups and the NaN above report
    // only through their return value.
    EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
}

TEST_F(Mixer, FindMatchingGroupsMatchesWholeNamesAtThePathEnd) {
    AudioMixerGroup& uiMusic = mixer.AddGroup("Music", &ui);
    // The comparison includes order: the group added first comes first. An empty path selects the
    // master.
    EXPECT_EQ(mixer.FindMatchingGroups("Music"), (std::vector<AudioMixerGroup*>{&music, &uiMusic}));
    EXPECT_EQ(mixer.FindMatchingGroups("UI/Music"), (std::vector<AudioMixerGroup*>{&uiMusic}));
    EXPECT_EQ(mixer.FindMatchingGroups("usic"), std::vector<AudioMixerGroup*>{});
    EXPECT_EQ(mixer.FindMatchingGroups(""), (std::vector<AudioMixerGroup*>{&mixer.master()}));
    EXPECT_EQ(mixer.FindMatchingGroups("Master"), (std::vector<AudioMixerGroup*>{&mixer.master()}));
}

}  // namespace
