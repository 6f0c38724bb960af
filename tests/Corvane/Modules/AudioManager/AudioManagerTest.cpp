/*
 * Drives the manager's static calls against a small event table and a mixer loaded from JSON, then
 * checks the returned sources, the pool counts, the mixer's exposed volumes and the log. Time
 * moves only when a test runs frames, and the clips have known lengths, so each wait is chosen to
 * fall just before or after a clip, delay or fade ends. The fixture builds the table and mixer but
 * no manager: a test makes its own, so that the pool size can differ and the case without one can
 * be tested.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/AudioManager/AudioManagerTypes.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Json.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObjects.h"
#include "tests/engine/audio/AudioWorldFixture.h"

namespace {

using namespace Corvane;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::LogLevel;

// The names given to these values must match the keys SetUp stores in the table, because tests
// play by value and count by name.
enum class TestEvents { None = 0, Ambience = 1, Rapid = 2, Solo = 3, Spatial = 4, Short = 5, Silent = 6 };
std::span<const engine::EnumName> EnumNames(TestEvents) {
    using E = TestEvents;
    // Static, because the returned span only points at the array and must stay valid after the
    // call.
    static constexpr engine::EnumName names[] = {{"None", E::None},    {"Ambience", E::Ambience}, {"Rapid", E::Rapid},
                                                 {"Solo", E::Solo},    {"Spatial", E::Spatial},   {"Short", E::Short},
                                                 {"Silent", E::Silent}};
    return names;
}

// Seconds per frame, so 50 frames make one second.
constexpr float kFrame = 0.02f;

// A small table: a looped ambience, an auto-pitch one-shot, a one-shot capped at 1, a 3D event,
// a short one-shot; clips of known length. The mixer exposes both volumes.
class AudioManagerTest : public engine::testing::AudioWorld {
protected:
    void SetUp() override {
        AudioWorld::SetUp();
        RegisterAudioManagerTypes();
        table = engine::ScriptableObject::CreateInstance<AudioEventsData>();
        auto& events = table->Events();
        AudioData ambience({oneSecond.get()}, 0.8f);
        ambience.SoundType = SoundType::Ambience;
        events.Set("Ambience", ambience);
        AudioData rapid({oneSecond.get()});
        // Each quick repeat adds 0.1 up to 1.3, and a pause longer than 0.5 s starts over; the
        // auto-pitch test relies on these numbers.
        rapid.AutoPitchEnabled = true;
        rapid.PitchIncrement = 0.1f;
        rapid.PitchResetDelay = 0.5f;
        rapid.MaxPitch = 1.3f;
        events.Set("Rapid", rapid);
        AudioData solo({oneSecond.get()});
        solo.MaxSoundCount = 1;
        events.Set("Solo", solo);
        events.Set("Spatial", AudioData({oneSecond.get()}));
        events.Set("Short", AudioData({half.get()}));
        // A known event with an empty clip list, which differs from a name the table lacks.
        events.Set("Silent", AudioData(std::vector<engine::Handle<AudioClip>>{}));
        const engine::Json doc = engine::Json::parse(R"({"$type": "AudioMixer",
            "m_Groups": [{"m_Name": "Effects"}, {"m_Name": "Ambience"}],
            "m_Exposed": [{"m_Name": "MainVolume", "m_Group": "Master"}, {"m_Name": "AmbienceVolume", "m_Group": "Ambience"}]})");
        engine::LoadContext context("Mixer.json");
        mixerAsset = engine::AssetTypes::LoadDocument(doc, engine::AssetSource{"", "Mixer", "", nullptr}, context);
        // The cast gives null if the document loaded as another type, and the assert then ends the
        // setup before a test can use it.
        mixer = dynamic_cast<engine::AudioMixer*>(mixerAsset.object);
        ASSERT_NE(mixer, nullptr);
    }
    AudioManager* MakeManager(int sources = 4) {
        GameObject* go = GameObject::Create("Audio");
        // The object stays inactive while the fields are filled in, so the manager becomes active
        // with its table, mixer and pool size already set.
        go->SetActive(false);
        AudioManager* m = go->AddComponent<AudioManager>();
        m->m_AudioEventFile = table.get();
        m->m_AudioMixer = mixer;
        m->m_InitialSourceCount = sources;
        go->SetActive(true);
        return m;
    }
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the float
    // division lands just under a whole number. 0.6 s gives 30 frames.
    void Run(float seconds) { world.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    float MainVolume() const {
        float v = 0;
        mixer->GetFloat("MainVolume", v);
        return v;
    }

    // Members are destroyed in reverse order, so the clips declared here outlive the table whose
    // records refer to them.
    std::unique_ptr<AudioClip> oneSecond = engine::testing::SilentClip("one", 1.0f);
    std::unique_ptr<AudioClip> half = engine::testing::SilentClip("half", 0.5f);
    std::unique_ptr<AudioEventsData> table;
    engine::LoadedAsset mixerAsset;
    engine::AudioMixer* mixer = nullptr;
    // The fixture is built anew for each test, so counts start from zero every time.
    engine::Log::Capture log;
};

// No manager is made here: the static calls must do nothing and log nothing rather than need an
// instance.
TEST_F(AudioManagerTest, WithoutAManagerNothingPlays) {
    EXPECT_EQ(AudioManager::Play(TestEvents::Solo), nullptr);
    AudioManager::Stop(TestEvents::Solo);
    AudioManager::SetAudioEnabled(false);
    AudioManager::AudioPause();
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AudioManagerTest, AOneShotPlaysItsClipOnAPooledSourceAndGoesBackWhenItEnds) {
    AudioManager* m = MakeManager();
    EXPECT_EQ(m->AvailableSourceCount(), 4u);
    // After the event come loop, pitch and volume; the 0.5 is read back from the source below.
    AudioSource* s = AudioManager::Play(TestEvents::Short, false, 1.0f, 0.5f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip(), half.get());
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    EXPECT_EQ(s->outputAudioMixerGroup(), mixer->FindMatchingGroups("Effects").front());
    EXPECT_EQ(m->PlayingCount("Short"), 1u);
    EXPECT_EQ(m->AvailableSourceCount(), 3u);
    // The clip lasts 0.5 s at pitch 1, so after 0.6 s it has ended and its source is back in the
    // pool.
    Run(0.6f);
    EXPECT_EQ(m->PlayingCount("Short"), 0u);
    EXPECT_EQ(m->AvailableSourceCount(), 4u);
    // Ambience goes to its own group with the record's volume.
    AudioSource* a = AudioManager::Play(TestEvents::Ambience, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->outputAudioMixerGroup(), mixer->FindMatchingGroups("Ambience").front());
    EXPECT_FLOAT_EQ(a->volume(), 0.8f);
    EXPECT_TRUE(a->loop());
}

TEST_F(AudioManagerTest, RefusedPlaysReturnNothing) {
    MakeManager();
    EXPECT_EQ(AudioManager::Play(TestEvents::None), nullptr);
    EXPECT_EQ(AudioManager::Play(TestEvents::Silent), nullptr);  // no clips
    EXPECT_EQ(AudioManager::Play(static_cast<TestEvents>(42)), nullptr);
    // Checked before the next play, which does log: an event value without a name or clips is
    // refused silently, while an unknown string is reported as an error.
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(AudioManager::Play("Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[AudioEvents] Trying to get an unknown audio event with name Missing"));
}

TEST_F(AudioManagerTest, ACapOfOneRefusesASecondInstanceUntilTheFirstEnds) {
    MakeManager();
    EXPECT_NE(AudioManager::Play(TestEvents::Solo), nullptr);
    EXPECT_EQ(AudioManager::Play(TestEvents::Solo), nullptr);
    // The clip lasts one second, so 1.1 s is enough to free the only place.
    Run(1.1f);
    EXPECT_NE(AudioManager::Play(TestEvents::Solo), nullptr);
}

TEST_F(AudioManagerTest, ALoopedReplayFadesTheFirstOutAndStartsTheSecond) {
    AudioManager* m = MakeManager();
    AudioSource* first = AudioManager::Play(TestEvents::Ambience, true);
    Run(0.1f);
    AudioSource* second = AudioManager::Play(TestEvents::Ambience, true);
    ASSERT_NE(second, first);
    // The replaced source leaves the event's list at once although it still sounds while fading.
    EXPECT_EQ(m->PlayingSources("Ambience"), std::vector<AudioSource*>{second});
    Run(0.1f);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_LT(first->volume(), 0.8f);  // fading
    // By now 0.3 s have passed since the replay, and the fade of the first source must be over.
    Run(0.2f);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
}

TEST_F(AudioManagerTest, FiveOneShotsOnFourSourcesGrowThePoolOnceWithOneWarning) {
    AudioManager* m = MakeManager();
    // No frame runs between the plays, so none of the clips can end and the fifth finds all four
    // sources taken.
    for (int i = 0; i < 5; ++i) ASSERT_NE(AudioManager::Play(TestEvents::Short), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[AudioManager] Not enough sources available! Consider increasing the number of initial "
                             "sources with: \"m_InitialSourceCount\""));
    Run(0.6f);
    // The source added for the fifth play stays in the pool afterwards.
    EXPECT_EQ(m->AvailableSourceCount(), 5u);
}

TEST_F(AudioManagerTest, AutoPitchRisesOnRapidRepeatsAndFallsBackAfterAPause) {
    MakeManager(8);
    std::vector<float> pitches;
    for (int i = 0; i < 4; ++i) {
        pitches.push_back(AudioManager::Play(TestEvents::Rapid, false, 1.0f)->pitch());
        Run(0.1f);
    }
    // Together with the last 0.1 s of the loop this leaves 0.7 s since the previous play, past the
    // 0.5 s reset delay.
    Run(0.6f);
    pitches.push_back(AudioManager::Play(TestEvents::Rapid, false, 1.0f)->pitch());
    // The first play already takes one step. The fourth would reach 1.4 but is held at MaxPitch,
    // and the one after the pause is back at 1.0.
    const std::vector<float> expected = {1.1f, 1.2f, 1.3f, 1.3f, 1.0f};
    ASSERT_EQ(pitches.size(), expected.size());
    // Compared with a tolerance because repeated steps of 0.1f do not add up exactly.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5f) << i;
}

TEST_F(AudioManagerTest, VolumesAndFullScreenAdsMoveTheMainMix) {
    MakeManager();
    AudioManager::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(MainVolume(), -30.0f);
    AudioManager::VolumeOff();
    EXPECT_FLOAT_EQ(MainVolume(), -80.0f);
    // Switching on again brings back the level set before, not full volume.
    AudioManager::VolumeOn();
    EXPECT_FLOAT_EQ(MainVolume(), -30.0f);
    struct AdCase {
        AdType type;
        bool mutes;
    };
    for (const AdCase& c : {AdCase{AdType::Interstitial, true}, AdCase{AdType::RewardedVideo, true},
                            AdCase{AdType::Banner, false}, AdCase{AdType::FloatingSpace, false}}) {
        // Each case shows and then hides its ad, which also proves that the level returns to -30
        // before the next case begins.
        AdManager::OnAdStatusChanged.Invoke(c.type, AdStatus::Show);
        EXPECT_FLOAT_EQ(MainVolume(), c.mutes ? -80.0f : -30.0f) << static_cast<int>(c.type);
        AdManager::OnAdStatusChanged.Invoke(c.type, AdStatus::Hide);
        EXPECT_FLOAT_EQ(MainVolume(), -30.0f);
    }
    AudioManager::AmbienceVolumeOff();
    float ambience = 0;
    mixer->GetFloat("AmbienceVolume", ambience);
    EXPECT_FLOAT_EQ(ambience, -80.0f);
}

TEST_F(AudioManagerTest, TheAdHandlerGoesWithTheManager) {
    AudioManager* m = MakeManager();
    // The ad event is static and outlives the manager, so a handler left behind would be called on
    // a destroyed object.
    engine::DestroyImmediate(m->gameObject());
    AdManager::OnAdStatusChanged.Invoke(AdType::Interstitial, AdStatus::Show);  // no dangling call
    // A handler still attached would have muted the mix to -80.
    EXPECT_FLOAT_EQ(MainVolume(), 0.0f);
}

TEST_F(AudioManagerTest, SwitchingOffTwiceStopsOnceAndPlaysWhileOffReturnNothing) {
    AudioManager* m = MakeManager();
    AudioSource* loop = AudioManager::Play(TestEvents::Ambience, true);
    AudioManager::SetAudioEnabled(false);
    AudioManager::SetAudioEnabled(false);
    EXPECT_EQ(AudioManager::Play(TestEvents::Short), nullptr);
    // The count drops as soon as audio is switched off; whether the source has stopped and
    // returned is checked after 0.3 s.
    EXPECT_EQ(m->PlayingCount("Ambience"), 0u);
    Run(0.3f);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(m->AvailableSourceCount(), 4u);
    AudioManager::SetAudioEnabled(true);
    EXPECT_NE(AudioManager::Play(TestEvents::Short), nullptr);
}

TEST_F(AudioManagerTest, AStopInTheDelayNeverSoundsAndGivesTheSourceBack) {
    AudioManager* m = MakeManager();
    // The last argument is the delay, here one second. The source is handed out at once, though it
    // stays silent until then.
    AudioSource* s = AudioManager::Play(TestEvents::Short, false, {}, {}, 0.0f, 1.0f);
    ASSERT_NE(s, nullptr);
    Run(0.5f);
    EXPECT_FALSE(s->isPlaying());
    AudioManager::Stop(TestEvents::Short, 0.0f);
    // Runs to 1.5 s after the play, past the moment the delay would have ended, to show that the
    // stopped clip does not start late.
    Run(1.0f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(m->AvailableSourceCount(), 4u);
}

TEST_F(AudioManagerTest, OverlappingOneShotsLeaveInTheirOwnTimeAndAStopBetweenTakesWhatIsLeft) {
    AudioManager* m = MakeManager();
    AudioSource* earlier = AudioManager::Play(TestEvents::Spatial, false, 1.0f);
    AudioSource* later = AudioManager::Play(TestEvents::Spatial, false, 2.0f);  // ends after 0.5 s
    // At pitch 2 the one-second clip takes 0.5 s, so the play started last ends first and must
    // leave the list without taking the earlier one along.
    Run(0.6f);
    EXPECT_FALSE(later->isPlaying());
    EXPECT_EQ(m->PlayingSources("Spatial"), std::vector<AudioSource*>{earlier});
    // A fade time of zero stops the source within the call, so it can be checked without running a
    // frame.
    AudioManager::Stop(TestEvents::Spatial, 0.0f);
    EXPECT_FALSE(earlier->isPlaying());
    EXPECT_EQ(m->PlayingCount("Spatial"), 0u);
    Run(0.1f);
    EXPECT_EQ(m->AvailableSourceCount(), 4u);
}

TEST_F(AudioManagerTest, APausedOneShotKeepsItsPlaceAndResumes) {
    AudioManager* m = MakeManager();
    AudioSource* s = AudioManager::Play(TestEvents::Short);
    AudioSource* delayed = AudioManager::Play(TestEvents::Solo, false, {}, {}, 0.0f, 0.2f);
    // At this point the short clip has 0.4 s left and the delayed one 0.1 s of its delay.
    Run(0.1f);
    world.QueueFocus(false);  // the global pause
    // Longer than both remainders, so either sound would be over or playing if the pause did not
    // hold it.
    Run(1.0f);
    EXPECT_EQ(m->PlayingCount("Short"), 1u);
    EXPECT_EQ(m->PlayingCount("Solo"), 1u);
    EXPECT_FALSE(delayed->isPlaying());  // its delay ended while paused: it starts paused
    EXPECT_EQ(AudioManager::Play(TestEvents::Short), nullptr);
    world.QueueFocus(true);
    Run(0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(delayed->isPlaying());
    // With the 0.1 s above this makes 0.6 s since the pause ended, more than the 0.4 s the clip
    // had left.
    Run(0.5f);
    EXPECT_EQ(m->PlayingCount("Short"), 0u);

    AudioSource* again = AudioManager::Play(TestEvents::Short);
    AudioManager::Pause(TestEvents::Short);
    // Twice the clip's length: a sound paused by event must keep its place just as under the
    // global pause.
    Run(1.0f);
    EXPECT_EQ(m->PlayingSources("Short"), std::vector<AudioSource*>{again});
    AudioManager::Unpause(TestEvents::Short);
    Run(0.6f);
    EXPECT_EQ(m->PlayingCount("Short"), 0u);
}

TEST_F(AudioManagerTest, ThreeDimensionalPlaysUseTheObjectAndItsPreset) {
    AudioManager* m = MakeManager();
    // The cast selects the overload that takes an object, which a bare nullptr does not name.
    EXPECT_EQ(AudioManager::Play(TestEvents::Spatial, static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[AudioManager] Trying to start a 3D sound on a null transform"));
    GameObject* inactive = GameObject::Create("Off");
    inactive->SetActive(false);
    EXPECT_EQ(AudioManager::Play(TestEvents::Spatial, inactive), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[AudioManager] Trying to start a sound on an inactive GameObject."));

    GameObject* speaker = GameObject::Create("Speaker");
    AudioSource* s = AudioManager::Play(TestEvents::Spatial, speaker);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject(), speaker);
    EXPECT_NE(speaker->GetComponent<AudioTransformLinker>(), nullptr);
    // The event has no preset yet, so these are the base 3D settings.
    EXPECT_FLOAT_EQ(s->spatialBlend(), 1.0f);
    EXPECT_EQ(s->priority(), 128);
    EXPECT_FLOAT_EQ(s->maxDistance(), 25.0f);
    EXPECT_EQ(s->rolloffMode(), engine::AudioRolloffMode::Custom);
    // Lets the one-second clip end so that its source is free again for the same object.
    Run(1.1f);
    EXPECT_EQ(AudioManager::Play(TestEvents::Spatial, speaker), s);  // reused from the object's queue

    // A preset's settings are copied; one without a source gets the base settings and a warning.
    GameObject* preset = GameObject::Create("Preset");
    AudioSource* presetSource = preset->AddComponent<AudioSource>();
    // These values differ from the base settings checked above, so a copy that did not happen
    // would show.
    presetSource->SetPriority(12);
    presetSource->SetSpatialBlend(0.5f);
    presetSource->SetMaxDistance(60.0f);
    // This changes the record in the table the manager is using, so the next play already sees the
    // preset.
    table->Events().At("Spatial").Preset3D = preset;
    AudioSource* second = AudioManager::Play(TestEvents::Spatial, speaker);
    EXPECT_EQ(second->priority(), 12);
    EXPECT_FLOAT_EQ(second->spatialBlend(), 0.5f);
    EXPECT_FLOAT_EQ(second->maxDistance(), 60.0f);
    table->Events().At("Spatial").Preset3D = GameObject::Create("Empty");
    AudioManager::Play(TestEvents::Spatial, speaker);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Sound] No AudioSource found in preset: Empty"));

    // A destroyed object's sounds stop at once and its sources are forgotten.
    EXPECT_EQ(m->PlayingCount("Spatial"), 3u);
    // The three counted plays are the reused source, the one with the preset and the one with the
    // empty preset; no frame has run since they began.
    engine::DestroyImmediate(speaker);
    EXPECT_EQ(m->PlayingCount("Spatial"), 0u);
    Run(0.1f);
    // The pool is still at four because the 3D sources sat on the speaker and were not taken from
    // it.
    EXPECT_EQ(m->AvailableSourceCount(), 4u);
}

TEST_F(AudioManagerTest, TheDeprecatedClipIsACandidateForThatPlayOnly) {
    MakeManager();
    AudioData& record = table->Events().At("Silent");
    record.Clip = half.get();
    // Three plays fit into the four sources, so no warning about the pool mixes with the three
    // deprecation warnings counted below.
    for (int i = 0; i < 3; ++i) {
        AudioSource* s = AudioManager::Play(TestEvents::Silent);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->clip(), half.get());
    }
    // The old field is used for the play without being added to the record's list.
    EXPECT_TRUE(record.Clips.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[AudioManager] Use of the Clip field is deprecated."));

    // A null entry in the list is reported with the event's name and its index, and Clip is
    // cleared so that it cannot stand in for it.
    record.Clips = {nullptr};
    record.Clip = {};
    AudioManager::Play(TestEvents::Silent);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Sound] Null AudioClip reference in Silent clips: Element 0"));
}

TEST_F(AudioManagerTest, TheEventEnumerationMapsNumbersToNames) {
    // An empty list selects the built-in enumeration, in which 6 is Coin; in this test's own it
    // would be Silent.
    AudioManager::RegisterEventEnumeration({});
    EXPECT_EQ(AudioManager::IntToMainEnum(6), std::optional<std::string_view>("Coin"));  // the demo's
    AudioManager::RegisterEventEnumeration(EnumNames(TestEvents{}));
    EXPECT_EQ(AudioManager::IntToMainEnum(3), std::optional<std::string_view>("Solo"));
    EXPECT_EQ(AudioManager::IntToMainEnum(99), std::nullopt);
    // The registration is static and would carry over into later tests, so it is put back to the
    // built-in one.
    AudioManager::RegisterEventEnumeration({});
}

}  // namespace
