/*
 * Drives AudioSource through the audio world and compares two views of the result: what the source
 * reports and what calls and voices the null device recorded. Setters and Play change the source
 * at once, but the device sees a Play call only when a frame runs. The first frame after Play
 * starts the voice at its current offset and later frames advance the clock, so n frames of the
 * default 0.25 s move an unpaused source by (n - 1) * 0.25 s times its pitch. The default clip
 * lasts one second at 1 kHz, which makes 0.25 s equal 250 samples.
 */
#include <gtest/gtest.h>

#include "AudioWorldFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Time.h"

using namespace engine;
using namespace engine::testing;

namespace {

using Playback = AudioWorld;

TEST_F(Playback, TimeAdvancesByUnscaledTimeTimesPitchFromTheFrameAfterPlay) {
    Time::SetTimeScale(0.25f);  // scaled time must not matter
    AudioSource* s = MakeSource();
    s->SetPitch(2.0f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    ASSERT_EQ(device->CallsOf(Kind::Play).size(), 1u);
    EXPECT_EQ(device->CallsOf(Kind::Play)[0].params.pitch, 2.0f);
    // 0.125 s at pitch 2 gives 0.25 s of clip. The two frames at pitch 0.5 below add 2 * 0.125 *
    // 0.5 = 0.125 s, ending at 0.375 s. The pitch change reaches the existing voice, so the number
    // of Play calls stays at one.
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    EXPECT_EQ(s->timeSamples(), 250);
    s->SetPitch(0.5f);
    Frames(2, 0.125f);
    EXPECT_FLOAT_EQ(s->time(), 0.375f);
    EXPECT_EQ(device->CallsOf(Kind::Play).size(), 1u);
    EXPECT_EQ(device->FindVoice(device->CallsOf(Kind::Play)[0].voice)->params.pitch, 0.5f);
}

TEST_F(Playback, ANonLoopingClipEndsWithTimeZeroAndALoopingOneWraps) {
    AudioSource* once = MakeSource("Once");
    AudioSource* looped = MakeSource("Looped");
    looped->SetLoop(true);
    looped->SetPitch(1.5f);
    once->Play();
    looped->Play();
    Frames(4);  // 0.75 s in
    EXPECT_TRUE(once->isPlaying());
    EXPECT_FLOAT_EQ(once->time(), 0.75f);
    EXPECT_FLOAT_EQ(looped->time(), 0.125f);  // 1.125 wrapped
    // The fifth frame brings the plain clip to exactly 1.0 s, which counts as its end. The looped
    // one has run 4 * 0.25 * 1.5 = 1.5 s and wraps to 0.5 s.
    Frames(1);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.0f);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_FLOAT_EQ(looped->time(), 0.5f);
    EXPECT_EQ(device->CallsOf(Kind::Stop).size(), 1u);
    EXPECT_EQ(device->voices().size(), 1u);
    EXPECT_TRUE(device->voices().begin()->second.params.loop);
}

TEST_F(Playback, PauseHoldsTimeAndReadsAsNotPlaying) {
    AudioSource* s = MakeSource();
    s->Play();
    Frames(2);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Frames(3);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    EXPECT_EQ(device->CallsOf(Kind::Pause).size(), 1u);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // A resumed source moves on in the very next frame, from 0.25 s to 0.5 s. The frame without
    // progress applies to a fresh start only.
    Frames(1);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    s->Pause();
    Frames(1);
    s->Play();  // resumes a paused source
    Frames(1);
    EXPECT_FLOAT_EQ(s->time(), 0.75f);
    // Both UnPause and Play on a paused source reach the device as Resume, so the voice is kept
    // and only the first start is a Play.
    EXPECT_EQ(device->CallsOf(Kind::Resume).size(), 2u);
    EXPECT_EQ(device->CallsOf(Kind::Play).size(), 1u);
}

TEST_F(Playback, PlayOnAPlayingSourceStartsOverAndTimeSetsWhereItPlays) {
    AudioSource* s = MakeSource();
    s->SetTime(0.5f);  // while stopped: where the next Play starts
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    s->Play();
    Frames(2);
    EXPECT_FLOAT_EQ(s->time(), 0.75f);
    s->Play();
    EXPECT_EQ(s->time(), 0.0f);
    Frames(1);
    // The jump is sent to the device as another Play on the same voice with a new offset, which is
    // why three Play calls are expected and the first and last share a voice id. The frame before
    // it is needed so that the restart at offset 0 is recorded separately.
    s->SetTimeSamples(900);  // jumps while playing
    Frames(1);
    const auto plays = device->CallsOf(Kind::Play);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].offsetSamples, 500);
    EXPECT_EQ(plays[1].offsetSamples, 0);
    EXPECT_EQ(plays[2].offsetSamples, 900);
    EXPECT_EQ(plays[0].voice, plays[2].voice);
    s->SetTime(5.0f);  // clamped to the clip
    EXPECT_FLOAT_EQ(s->time(), 1.0f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(device->voices().empty());
}

TEST_F(Playback, OneShotsPlayBesideTheClipAndCountAsPlaying) {
    auto shot = SilentClip("shot", 0.5f);
    AudioSource* s = MakeSource();
    s->SetVolume(0.8f);
    // A one-shot's gain is the source volume times its own scale: 0.8 * 0.5 = 0.4 here, and 0.8
    // with the default scale below.
    s->PlayOneShot(shot.get(), 0.5f);
    s->PlayOneShot(shot.get());
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip(), clip.get());
    Frames(1);
    const auto plays = device->CallsOf(Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FLOAT_EQ(plays[0].params.gain, 0.4f);
    EXPECT_FLOAT_EQ(plays[1].params.gain, 0.8f);
    EXPECT_FALSE(plays[0].params.loop);
    // One-shots do not move the source's own clock, which belongs to its assigned clip.
    EXPECT_EQ(s->time(), 0.0f);
    // The shots started in the previous frame, so two more frames reach their full 0.5 s and free
    // both voices.
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device->voices().empty());

    s->PlayOneShot(shot.get());
    s->Play();
    Frames(1);
    s->Stop();  // ends the one-shot too
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device->voices().empty());

    Log::Capture capture;
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "PlayOneShot"));
}

TEST_F(Playback, PlayDelayedWaitsInUnscaledTimeAndCountsAsPlaying) {
    // A time scale of zero would hold the delay and the clock forever if either used scaled time.
    Time::SetTimeScale(0.0f);
    AudioSource* s = MakeSource();
    s->PlayDelayed(0.5f);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(device->CallsOf(Kind::Play).empty());
    // The second frame uses up the delay and starts the voice at offset 0, so the clock first
    // moves in the third frame.
    Frames(1);  // 0.5 s after the call
    EXPECT_EQ(device->CallsOf(Kind::Play).size(), 1u);
    EXPECT_EQ(s->time(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
}

TEST_F(Playback, ListenerPauseHoldsSoundsThatDoNotIgnoreIt) {
    MakeListener();
    AudioSource* music = MakeSource("Music");
    AudioSource* ui = MakeSource("UI");
    ui->SetIgnoreListenerPause(true);
    music->Play();
    ui->Play();
    Frames(2);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    Frames(2);
    // The music stays at 0.25 s yet still reads as playing, unlike a source stopped by its own
    // Pause. The UI source ignores the pause and gains two more frames, 0.5 s.
    EXPECT_FLOAT_EQ(music->time(), 0.25f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(ui->time(), 0.75f);
    EXPECT_EQ(device->CallsOf(Kind::Pause).size(), 1u);
    AudioListener::SetPause(false);
    Frames(1);
    EXPECT_FLOAT_EQ(music->time(), 0.5f);
    EXPECT_EQ(device->CallsOf(Kind::Resume).size(), 1u);
}

TEST_F(Playback, ListenerVolumeMuteAndMixerGroupsScaleTheGain) {
    AudioMixer mixer("Main");
    AudioMixerGroup& music = mixer.AddGroup("Music");
    mixer.ExposeVolume("MusicVolume", music);
    // Params finds a voice by its clip name, so the two sources need differently named clips to be
    // told apart.
    auto song = SilentClip("song", 1.0f);
    auto click = SilentClip("click", 1.0f);
    AudioSource* a = MakeSource("Song", song.get());
    AudioSource* b = MakeSource("Click", click.get());
    a->SetOutputAudioMixerGroup(&music);
    b->SetIgnoreListenerVolume(true);
    a->Play();
    b->Play();
    AudioListener::SetVolume(0.5f);
    mixer.SetFloat("MusicVolume", -20.0f);
    Frames(1);
    // The listener volume 0.5 times the group gain 0.1 for -20 dB gives 0.05. The other source has
    // no group and ignores the listener volume, so it stays at 1.
    EXPECT_NEAR(Params("song")->gain, 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(Params("click")->gain, 1.0f);
    b->SetMute(true);
    Frames(2);
    EXPECT_EQ(Params("click")->gain, 0.0f);
    EXPECT_FLOAT_EQ(b->time(), 0.5f);  // a muted sound keeps its clock
    AudioListener::SetVolume(7.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(Playback, SourcesPlayOnlyWhileEnabledAndActive) {
    AudioSource* s = MakeSource();
    s->Play();
    Frames(1);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device->voices().empty());
    {
        Log::Capture capture;
        s->Play();
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "disabled"));
        EXPECT_FALSE(s->isPlaying());
    }
    // playOnAwake: plays whenever the source becomes enabled with a clip.
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Changed while the object is inactive, so that the next activation, which would otherwise
    // start the source again, leaves it silent.
    s->SetPlayOnAwake(false);
    s->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Playback, DestroyedSourcesAndClipsStopTheirVoices) {
    auto doomed = SilentClip("doomed", 1.0f);
    AudioSource* a = MakeSource("A");
    AudioSource* b = MakeSource("B", doomed.get());
    // Looping rules out a natural end, and the other clip is only one frame in, so the voices can
    // disappear only because their object or clip was destroyed.
    a->SetLoop(true);
    a->Play();
    b->Play();
    Frames(1);
    ASSERT_EQ(device->voices().size(), 2u);
    Destroy(a->gameObject());
    // The source that uses this clip stays alive; losing the clip alone has to stop its voice.
    doomed.reset();
    Frames(1);
    EXPECT_TRUE(device->voices().empty());
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(Playback, ANewClipStopsTheOldOne) {
    auto other = SilentClip("other", 2.0f);
    AudioSource* s = MakeSource();
    s->Play();
    Frames(2);
    s->SetClip(other.get());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    s->Play();
    Frames(1);
    EXPECT_EQ(device->CallsOf(Kind::Play).back().clip, "other");
}

TEST_F(Playback, PastTheVoiceLimitTheLeastImportantSoundsGoVirtual) {
    audio.SetMaxRealVoices(1);
    auto low = SilentClip("low", 1.0f);
    auto high = SilentClip("high", 0.5f);
    AudioSource* l = MakeSource("Low", low.get());
    AudioSource* h = MakeSource("High", high.get());
    // A lower number is more important, so 10 beats 200 for the single real voice.
    l->SetPriority(200);
    h->SetPriority(10);
    l->Play();
    h->Play();
    Frames(1);
    ASSERT_EQ(device->voices().size(), 1u);
    EXPECT_NE(Params("high"), nullptr);
    EXPECT_TRUE(l->isVirtual());
    EXPECT_TRUE(l->isPlaying());
    // The virtual source kept its clock running without a voice. After two more frames it stands
    // at 0.5 s, so its first Play call on the device starts at sample 500 rather than 0.
    Frames(2);  // high ends after 0.5 s; low comes back where its clock is
    EXPECT_FALSE(h->isPlaying());
    EXPECT_FALSE(l->isVirtual());
    const auto plays = device->CallsOf(Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].clip, "low");
    EXPECT_EQ(plays[1].offsetSamples, 500);
}

TEST_F(Playback, PlayClipAtPointMakesAThreeDimensionalSoundThatCleansUp) {
    MakeListener();
    auto boom = SilentClip("boom", 0.5f);
    AudioSource::PlayClipAtPoint(boom.get(), Vector3(0, 0, 10), 0.5f);
    Frames(1);
    ASSERT_NE(Params("boom"), nullptr);
    // The sound is 10 m from the listener at the origin, so the falloff is 1 / 10 and the gain is
    // 0.5 * 0.1 = 0.05.
    EXPECT_NEAR(Params("boom")->gain, 0.5f * 0.1f, 1e-6f);  // logarithmic from 1 m
    Frames(3);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_TRUE(device->voices().empty());
}

TEST_F(Playback, CopiesTakeTheSettingsButNotThePlayback) {
    AudioSource* s = MakeSource();
    s->SetVolume(0.3f);
    s->SetSpatialBlend(0.7f);
    s->SetLoop(true);
    // Without this the copy would start playing as soon as it became enabled, and the isPlaying
    // check below would fail.
    s->SetPlayOnAwake(false);
    s->Play();
    Frames(2);
    GameObject* copy = Instantiate(s->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->volume(), 0.3f);
    EXPECT_EQ(c->spatialBlend(), 0.7f);
    EXPECT_TRUE(c->loop());
    EXPECT_EQ(c->clip(), clip.get());
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(c->time(), 0.0f);
}

TEST_F(Playback, SettingsAreClampedToTheirRanges) {
    AudioSource* s = MakeSource();
    s->SetVolume(2.0f);
    s->SetPitch(-9.0f);
    s->SetPriority(999);
    s->SetPanStereo(-4.0f);
    // NaN passes ordinary range comparisons unnoticed, so it needs its own rule: the blend becomes
    // 0.
    s->SetSpatialBlend(NAN);
    s->SetSpread(400.0f);
    s->SetDopplerLevel(9.0f);
    s->SetMinDistance(-1.0f);
    s->SetMaxDistance(-5.0f);
    EXPECT_EQ(s->volume(), 1.0f);
    EXPECT_EQ(s->pitch(), -3.0f);
    EXPECT_EQ(s->priority(), 256);
    EXPECT_EQ(s->panStereo(), -1.0f);
    EXPECT_EQ(s->spatialBlend(), 0.0f);
    EXPECT_EQ(s->spread(), 360.0f);
    EXPECT_EQ(s->dopplerLevel(), 5.0f);
    EXPECT_EQ(s->minDistance(), 0.0f);
    EXPECT_EQ(s->maxDistance(), 0.0f);
}

}  // namespace
