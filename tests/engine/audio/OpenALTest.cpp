// The tests that open OpenAL: file renders on the game's clock, and the silent fallback.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "AudioTestSupport.h"
#include "AudioWorldFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::testing;

namespace {

constexpr int kRate = 48000;
constexpr int kPeriod = 48;  // 1 kHz at 48 kHz

// One second of a mono sine at half amplitude. 48000 samples at 48 per period are exactly 1000
// whole periods, so a looping source joins end to start without a jump that would disturb the
// measured period.
std::unique_ptr<AudioClip> Tone() {
    auto clip = AudioClip::Create("tone", kRate, 1, kRate);
    std::vector<float> samples(kRate);
    for (int i = 0; i < kRate; ++i) samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * static_cast<float>(i) / kPeriod);
    clip->SetData(samples, 0);
    return clip;
}

// A half-open range of frames: begin is the first loud sample and end is one past the last loud
// one, so end - begin is the length.
struct Segment {
    std::size_t begin, end;
};

// Stretches of sound separated by at least minGap quiet frames.
std::vector<Segment> FindSegments(const std::vector<float>& data, std::size_t minGap) {
    std::vector<Segment> out;
    // Starting with a full gap makes the first loud sample open a segment even at index 0.
    // Starting at 0 could reach out.back() while out is still empty.
    std::size_t quiet = minGap;
    for (std::size_t i = 0; i < data.size(); ++i) {
        // A sine also falls under this threshold around each zero crossing. Those dips last a few
        // samples, far fewer than minGap, so they extend the current segment instead of splitting
        // it.
        if (std::fabs(data[i]) > 1e-3f) {
            if (quiet >= minGap)
                out.push_back({i, i + 1});
            else
                out.back().end = i + 1;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return out;
}

// Three tones (plain, doubled pitch, half volume) with 80 ms of silence after each, in 10 ms
// frames, rendered into wav; false when OpenAL cannot render here.
bool RenderTones(const std::string& wav, std::string& why) {
    World world;
    AudioSystem& audio = world.Service<AudioSystem>();
    OpenALSettings settings;
    settings.waveFile = wav;
    settings.waveChannels = 1;
    settings.waveFrequency = kRate;
    {
        // The capture covers just the opening, so the reason handed back comes from what was
        // logged there. Its scope ends before any frame runs.
        Log::Capture capture;
        if (!audio.Open("openal", settings)) {
            why = capture.Count() ? capture.Entries().front().text : std::string("?");
            return false;
        }
    }
    const auto tone = Tone();
    AudioSource* source = GameObject::Create("Tone")->AddComponent<AudioSource>();
    // The source gets a plain pointer while the clip stays owned by this function. By the time
    // tone is destroyed the source has been stopped and the device closed.
    source->SetClip(tone.get());
    source->SetLoop(true);
    struct Step {
        float pitch, volume;
    };
    // Each step runs 15 frames of sound and 8 of silence, 150 ms and 80 ms. Three steps make 3 *
    // 23 = 69 frames, the number the length check relies on, so a change here must be carried over
    // there.
    for (Step step : {Step{1.0f, 1.0f}, Step{2.0f, 1.0f}, Step{1.0f, 0.5f}}) {
        // Pitch and volume are set before Play, so the tone has one period and one level from its
        // first sample.
        source->SetPitch(step.pitch);
        source->SetVolume(step.volume);
        source->Play();
        world.RunFrames(15, 0.01f);
        source->Stop();
        // The pause must stay longer than the gap given to FindSegments, or neighbouring tones
        // would merge into one segment.
        world.RunFrames(8, 0.01f);
    }
    audio.SetDevice(nullptr);  // closing the device completes the file
    return true;
}

// Reads the whole file in binary mode, so no newline translation can hide or create a difference
// between two renders. A file that cannot be opened gives an empty vector.
std::vector<char> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OpenAL, AFileRenderFollowsTheGameClockAndShowsPitchAsPeriodAndVolumeAsAmplitude) {
    const std::filesystem::path folder = FreshTestFolder();
    const std::string wav = (folder / "render.wav").string();
    std::string why;
    // A machine whose OpenAL cannot render to a file skips the test instead of failing it, with
    // the first logged message as the reason.
    if (!RenderTones(wav, why)) GTEST_SKIP() << "OpenAL cannot render into a file here: " << why;
    // RenderTones has closed the device by now, so the finished render must stand under its own
    // name with no ".part" file beside it.
    EXPECT_FALSE(std::filesystem::exists(wav + ".part"));

    AudioClipLoad load = AudioClip::Load(wav);
    ASSERT_TRUE(load) << load.error;
    ASSERT_EQ(load.clip->channels(), 1);
    ASSERT_EQ(load.clip->frequency(), kRate);
    // Exactly as long as the frames were: 69 frames of 10 ms.
    EXPECT_EQ(load.clip->samples(), 69 * kRate / 100);
    const std::vector<float>& out = load.clip->data();
    // The gap is 48000 / 50 = 960 frames, or 20 ms: far longer than a dip at a zero crossing and
    // well below the 3840 frames of silence between tones.
    const auto segments = FindSegments(out, kRate / 50);
    ASSERT_EQ(segments.size(), 3u) << "the render should hold three tones separated by silence";

    double period[3];
    float peak[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t length = segments[i].end - segments[i].begin;
        // The limit is 2400 frames, or 50 ms, against a nominal 7200 for 150 ms. It also makes
        // sure that enough periods are left to measure after the trimming below.
        ASSERT_GT(length, static_cast<std::size_t>(kRate / 20)) << "tone " << i << " too short";
        // A fifth is cut from both ends so that the start and stop of the tone do not affect the
        // figures. Of 7200 frames the middle 4320 remain, which is 90 periods at normal pitch.
        const std::size_t from = segments[i].begin + length / 5, to = segments[i].end - length / 5;
        period[i] = MeanPeriod(out, 1, 0, from, to);
        peak[i] = Peak(out, 1, 0, from, to);
    }
    EXPECT_NEAR(period[0], kPeriod, 0.05);
    EXPECT_NEAR(period[1], kPeriod / 2.0, 0.05);
    EXPECT_NEAR(period[2], kPeriod, 0.05);
    // The absolute level only has to be clearly audible. The other peaks are compared as ratios to
    // the first tone, so a constant output gain cancels out.
    EXPECT_GT(peak[0], 0.1f);
    EXPECT_NEAR(peak[1] / peak[0], 1.0f, 0.01f);
    EXPECT_NEAR(peak[2] / peak[0], 0.5f, 0.01f);

    // The same frames give the same file.
    const std::string again = (folder / "again.wav").string();
    // The first render succeeded, so a failure now is an error and no reason to skip. Equal bytes
    // show that the result depends on the frame steps and not on how fast the test ran.
    ASSERT_TRUE(RenderTones(again, why)) << why;
    EXPECT_EQ(Bytes(again), Bytes(wav));
}

struct BadFileCase {
    const char* name;
    std::string file;  // under the test folder
    int channels, frequency;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class OpenALBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(OpenALBadFile, GivesOneWarningAndSilenceAndLeavesNoFile) {
    const BadFileCase& c = GetParam();
    const std::filesystem::path path = FreshTestFolder() / c.file;
    World world;
    AudioSystem& audio = world.Service<AudioSystem>();
    OpenALSettings settings;
    settings.waveFile = path.string();
    settings.waveChannels = c.channels;
    settings.waveFrequency = c.frequency;
    // The capture starts before Open, so the count below includes each warning the failed opening
    // gives.
    Log::Capture capture;
    EXPECT_FALSE(audio.Open("openal", settings));
    EXPECT_TRUE(audio.silent());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    // Neither the final name nor the temporary one may exist after the failure, also in the cases
    // whose folder is valid and where just the format is refused.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenALBadFile,
                         ::testing::Values(BadFileCase{"MissingFolder", "no/such/folder/out.wav", 2, 48000},
                                           BadFileCase{"ThreeChannels", "out.wav", 3, 48000},
                                           BadFileCase{"RateTooLow", "out.wav", 2, 1000}),
                         [](const auto& c) { return std::string(c.param.name); });

// Besides the failed opening, this checks that playback still keeps time without a device, so game
// logic that waits for a sound to end does not hang.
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
    // Two frames of 0.125 s have run but the position is 0.125: the frame in which the sound
    // starts adds no time.
    EXPECT_FLOAT_EQ(s->time(), 0.125f);
    world.RunFrames(4, 0.125f);
    // After six frames the clock has had five steps, 0.625 s, which is past the 0.5 s clip, so the
    // source has stopped by itself.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

}  // namespace
