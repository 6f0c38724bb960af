// Renders through OpenAL Soft's wave-writer driver and measures the file it wrote. OpenAL reads
// its configuration once per process, so this is the only test that opens an OpenAL device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/backends/openal/OpenALDevice.h"

using namespace engine;
using namespace engine::testing;

namespace {

constexpr int kRate = 48000;
constexpr int kPeriod = 48;  // 1 kHz at 48 kHz

// The clip holds whole periods, so looping it adds no step at the seam. Half amplitude leaves
// headroom, so that clipping does not distort the ratio between the peaks.
std::unique_ptr<AudioClip> Tone() {
    auto clip = AudioClip::Create("tone", kRate, 1, kRate);
    std::vector<float> samples(kRate);
    for (int i = 0; i < kRate; ++i) samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * static_cast<float>(i) / kPeriod);
    clip->SetData(samples, 0);
    return clip;
}

// Frame positions with end exclusive.
struct Segment {
    std::size_t begin, end;
};

// Stretches of sound separated by at least minGap quiet frames.
std::vector<Segment> FindSegments(const std::vector<float>& data, std::size_t minGap) {
    std::vector<Segment> out;
    // start is where the current stretch began. It is set by the first loud sample, because quiet
    // already counts as a full gap.
    std::size_t quiet = minGap, start = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (std::fabs(data[i]) > 1e-3f) {
            // A loud sample after a long gap begins a new stretch. Otherwise the last entry, if it
            // has the same start, is removed and pushed again one sample longer: loud samples at 5
            // and 6 first give {5, 6}, which is then replaced by {5, 7}.
            if (quiet >= minGap) start = i;
            else if (!out.empty() && out.back().begin == start) out.pop_back();
            out.push_back({start, i + 1});
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return out;
}

// Drives the device directly, without an AudioSystem or game frames. The device renders while this
// thread sleeps, so tone lengths are only approximate and no exact file length is expected.
TEST(OpenALWaveWriter, DoubledPitchHalvesThePeriodAndVolumeScalesTheAmplitude) {
    const std::string wav = (FreshTestFolder() / "render.wav").string();
    OpenALSettings settings;
    settings.waveFile = wav;
    settings.waveChannels = 1;
    settings.waveFrequency = kRate;
    std::string error;
    auto device = OpenALDevice::Open(settings, error);
    if (!device) GTEST_SKIP() << "OpenAL's wave writer cannot be used here: " << error;
    ASSERT_EQ(device->frequency(), kRate);

    const auto tone = Tone();
    // The first number is the gain and the second the pitch: a plain tone, one at doubled pitch
    // and one at half volume, in the order the measurements below expect.
    const VoiceParams cases[] = {{1.0f, 1.0f, 0.0f, true}, {1.0f, 2.0f, 0.0f, true}, {0.5f, 1.0f, 0.0f, true}};
    VoiceId id = 1;
    for (const VoiceParams& p : cases) {
        // The device plays from a clip owned by this test, and tone stays alive until after the
        // device is closed.
        device->Play(id, *tone, 0, p);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // The id is raised after the stop, so each tone is a new voice and no id is used twice.
        device->Stop(id++);
        // The pause of about 80 ms has to exceed the 20 ms gap that separates segments, with room
        // for inexact sleeping.
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
    }
    device.reset();  // closing writes the final header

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
        // Asks for 50 ms of the nominal 150 ms, which leaves room for timing but still gives the
        // measurement enough periods.
        ASSERT_GT(length, static_cast<std::size_t>(kRate / 20)) << "tone " << i << " too short";
        // Uses the middle three fifths, away from the edges where the voice starts and stops.
        const std::size_t from = segments[i].begin + length / 5, to = segments[i].end - length / 5;
        period[i] = MeanPeriod(out, 1, 0, from, to);
        peak[i] = Peak(out, 1, 0, from, to);
    }
    EXPECT_NEAR(period[0], kPeriod, 0.05);
    EXPECT_NEAR(period[1], kPeriod / 2.0, 0.05);
    EXPECT_NEAR(period[2], kPeriod, 0.05);
    EXPECT_GT(peak[0], 0.1f);
    // Peaks are compared with the first tone, so a fixed gain in the output path does not matter.
    // Doubling the pitch must leave the level alone.
    EXPECT_NEAR(peak[1] / peak[0], 1.0f, 0.01f);
    EXPECT_NEAR(peak[2] / peak[0], 0.5f, 0.01f);
}

}  // namespace
