// The tests that open OpenAL. OpenAL Soft reads its configuration once per process, when it is
// first used, so the wave-writer render comes first in this file and nothing else in the
// program opens an OpenAL device before it (each test runs in its own process under CTest).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "AudioTestSupport.h"
#include "AudioWorldFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::testing;

namespace {

constexpr int kRate = 48000;
constexpr int kPeriod = 48;  // 1 kHz at 48 kHz

std::unique_ptr<AudioClip> Tone() {
    auto clip = AudioClip::Create("tone", kRate, 1, kRate);
    std::vector<float> samples(kRate);
    for (int i = 0; i < kRate; ++i) samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * static_cast<float>(i) / kPeriod);
    clip->SetData(samples, 0);
    return clip;
}

struct Segment {
    std::size_t begin, end;
};

// Stretches of sound separated by at least minGap quiet frames.
std::vector<Segment> FindSegments(const std::vector<float>& data, std::size_t minGap) {
    std::vector<Segment> out;
    std::size_t quiet = minGap;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (std::fabs(data[i]) > 1e-3f) {
            if (quiet >= minGap) out.push_back({i, i + 1});
            else out.back().end = i + 1;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return out;
}

// Frames of 10 ms, in step with the wall clock (the wave writer renders in real time).
void RunRealTime(World& world, int milliseconds) {
    for (int t = 0; t < milliseconds; t += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        world.RunFrames(1, 0.01f);
    }
}

TEST(OpenAL, WaveWriterRenderShowsDoubledPitchAsHalfThePeriodAndVolumeAsAmplitude) {
    const std::string wav = (FreshTestFolder() / "render.wav").string();
    World world;
    AudioSystem& audio = world.Service<AudioSystem>();
    OpenALSettings settings;
    settings.waveFile = wav;
    settings.waveChannels = 1;
    settings.waveFrequency = kRate;
    {
        Log::Capture capture;
        if (!audio.Open("openal", settings))
            GTEST_SKIP() << "OpenAL's wave writer cannot be used here: "
                         << (capture.Count() ? capture.Entries().front().text : std::string("?"));
    }

    const auto tone = Tone();
    AudioSource* source = GameObject::Create("Tone")->AddComponent<AudioSource>();
    source->SetClip(tone.get());
    source->SetLoop(true);
    struct Step {
        float pitch, volume;
    };
    for (Step step : {Step{1.0f, 1.0f}, Step{2.0f, 1.0f}, Step{1.0f, 0.5f}}) {
        source->SetPitch(step.pitch);
        source->SetVolume(step.volume);
        source->Play();
        RunRealTime(world, 150);
        source->Stop();
        RunRealTime(world, 80);
    }
    audio.SetDevice(nullptr);  // closing OpenAL writes the file's final header

    AudioClipLoad load = AudioClip::Load(wav);
    ASSERT_TRUE(load) << load.error;
    ASSERT_EQ(load.clip->channels(), 1);
    ASSERT_EQ(load.clip->frequency(), kRate);
    const std::vector<float>& out = load.clip->data();
    const auto segments = FindSegments(out, kRate / 50);
    ASSERT_EQ(segments.size(), 3u) << "the render should hold three tones separated by silence";

    double period[3];
    float peak[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t length = segments[i].end - segments[i].begin;
        ASSERT_GT(length, static_cast<std::size_t>(kRate / 20)) << "tone " << i << " too short";
        const std::size_t from = segments[i].begin + length / 5, to = segments[i].end - length / 5;
        period[i] = MeanPeriod(out, 1, 0, from, to);
        peak[i] = Peak(out, 1, 0, from, to);
    }
    EXPECT_NEAR(period[0], kPeriod, 0.05);
    EXPECT_NEAR(period[1], kPeriod / 2.0, 0.05);
    EXPECT_NEAR(period[2], kPeriod, 0.05);
    EXPECT_GT(peak[0], 0.1f);
    EXPECT_NEAR(peak[1] / peak[0], 1.0f, 0.01f);
    EXPECT_NEAR(peak[2] / peak[0], 0.5f, 0.01f);
}

TEST(OpenAL, WithoutADeviceTheGameGoesOnSilentlyAfterOneWarning) {
    World world;
    AudioSystem& audio = world.Service<AudioSystem>();
    Log::Capture capture;
    OpenALSettings settings;
    settings.deviceName = "no such audio device";
    EXPECT_FALSE(audio.Open("openal", settings));
    EXPECT_TRUE(audio.silent());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "without sound"));

    auto clip = SilentClip("beep", 0.5f);
    AudioSource* s = GameObject::Create("S")->AddComponent<AudioSource>();
    s->SetClip(clip.get());
    s->Play();
    world.RunFrames(2, 0.125f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.125f);
    world.RunFrames(4, 0.125f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

}  // namespace
