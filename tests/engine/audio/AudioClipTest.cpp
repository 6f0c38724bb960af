/*
 * Feeds WAV and Ogg Vorbis data to AudioClip, from memory and from disk, and checks the decoded
 * samples, the clip's properties and the error texts. A load result converts to true when it holds
 * a clip and carries an error text otherwise, so tests assert it before they touch the clip. WAV
 * input is assembled from chunks, with one WavSpec describing both the bytes written and the
 * values expected back. Samples are interleaved floats limited to -1..1, while samples() counts
 * frames, one value per channel. The last test covers clips that are filled by code.
 */
#include <fstream>
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Six values fit mono as well as stereo, where they make three frames. The top value stays below
// 1.0 because signed integer samples cannot reach it: 16 bits end at 32767/32768.
const std::vector<float> kRamp = {0.0f, 0.5f, -0.5f, 0.25f, -1.0f, 0.999f};

// The tolerance follows the sample size: one 8-bit step is 1/128, about 0.008, and is allowed
// 0.01, while float formats must match exactly.
struct FormatCase {
    const char* label;
    WavSpec layout;
    float tolerance;
    // googletest finds this overload by argument type and prints the label for a failing case
    // instead of the raw bytes of the struct.
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.label; }
};

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormats, DecodeToTheSamplesWritten) {
    const FormatCase& c = GetParam();
    AudioClipLoad load = AudioClip::LoadFromMemory(MakeWav(c.layout, kRamp), "ramp");
    ASSERT_TRUE(load) << load.error;
    const AudioClip& clip = *load.clip;
    EXPECT_EQ(clip.name(), "ramp");
    EXPECT_EQ(clip.channels(), c.layout.channels);
    EXPECT_EQ(clip.frequency(), c.layout.frequency);
    EXPECT_EQ(clip.samples(), static_cast<int>(kRamp.size()) / c.layout.channels);
    EXPECT_FLOAT_EQ(clip.length(), static_cast<float>(clip.samples()) / static_cast<float>(c.layout.frequency));
    ASSERT_EQ(clip.data().size(), kRamp.size());
    for (std::size_t i = 0; i < kRamp.size(); ++i) EXPECT_NEAR(clip.data()[i], kRamp[i], c.tolerance) << "sample " << i;
}

// The first two WavSpec numbers agree except in the extensible cases, where 0xFFFE stands in the
// format field and the second number tells float (3) from PCM (1). The labels become test names,
// so they must be unique and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AudioClip, WavFormats,
                         ::testing::Values(FormatCase{"pcm8_mono", {1, 1, 1, 11025, 8}, 1.0f / 100.0f},
                                           FormatCase{"pcm16_stereo", {1, 1, 2, 44100, 16}, 1.0f / 20000.0f},
                                           FormatCase{"pcm24_mono", {1, 1, 1, 48000, 24}, 1e-6f},
                                           FormatCase{"pcm32_stereo", {1, 1, 2, 22050, 32}, 1e-6f},
                                           FormatCase{"float32_mono", {3, 3, 1, 48000, 32}, 0.0f},
                                           FormatCase{"float64_stereo", {3, 3, 2, 48000, 64}, 0.0f},
                                           FormatCase{"extensible_float32", {0xFFFE, 3, 1, 48000, 32}, 0.0f},
                                           FormatCase{"extensible_pcm16", {0xFFFE, 1, 2, 48000, 16}, 1.0f / 20000.0f}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(AudioClip, WavSkipsUnknownAndOddSizedChunksAndClampsFloatOvers) {
    WavSpec layout{3, 3, 1, 8000, 32};
    // Three bytes, because RIFF pads an odd chunk to an even length. A reader that skips 3 bytes
    // instead of 4 would look for the format chunk one byte too early.
    Bytes odd = {1, 2, 3};
    Bytes wav = Riff({Chunk("LIST", odd), FmtChunk(layout), Chunk("data", EncodeSamples(layout, {2.0f, -3.0f, 0.5f}))});
    AudioClipLoad load = AudioClip::LoadFromMemory(wav, "overs");
    ASSERT_TRUE(load) << load.error;
    EXPECT_EQ(load.clip->data(), (std::vector<float>{1.0f, -1.0f, 0.5f}));
}

struct BrokenCase {
    const char* label;
    Bytes bytes;
    const char* error;
};

// Builds inputs that mostly differ from a valid mono 16-bit file in one respect, so that the
// expected fragment of the error text can be tied to that fault.
std::vector<BrokenCase> BrokenFiles() {
    const WavSpec mono16{1, 1, 1, 8000, 16};
    const Bytes data = Chunk("data", EncodeSamples(mono16, {0.1f, 0.2f}));
    // Swaps the format chunk and keeps the sample data, so the format is what gets refused.
    auto with = [&](WavSpec s) { return Riff({FmtChunk(s), data}); };
    Bytes truncated = MakeWav(mono16, {0.1f, 0.2f, 0.3f, 0.4f});
    // Four 16-bit samples take 8 bytes; cutting 3 leaves 5, while the chunk header still announces
    // 8.
    truncated.resize(truncated.size() - 3);
    // Three bytes make one and a half frames of 2 bytes each.
    Bytes halfFrame = Riff({FmtChunk(mono16), Chunk("data", Bytes{1, 2, 3})});
    Bytes notWave = MakeWav(mono16, {0.1f});
    // Offset 8 is where "WAVE" begins, after the 4 bytes of "RIFF" and the 4-byte size.
    notWave[8] = 'X';
    return {
        {"empty", {}, "empty audio data"},
        {"unknown_format", {'I', 'D', '3', 4, 0, 0, 0}, "unknown audio format"},
        {"riff_not_wave", notWave, "not a RIFF/WAVE file"},
        {"no_format", Riff({data}), "no format chunk"},
        {"no_data", Riff({FmtChunk(mono16)}), "no data chunk"},
        {"truncated", truncated, "runs past the end of the file"},
        {"adpcm", with({2, 2, 1, 8000, 4}), "unsupported sample format 2"},
        {"pcm12", with({1, 1, 1, 8000, 12}), "unsupported sample size of 12 bits"},
        {"float16", with({3, 3, 1, 8000, 16}), "unsupported sample size of 16 bits"},
        {"three_channels", with({1, 1, 3, 8000, 16}), "3 channels"},
        {"rate_zero", with({1, 1, 1, 0, 16}), "sample rate 0 out of range"},
        {"bad_block_align", with({1, 1, 1, 8000, 16, 3}), "block size 3 does not match"},
        {"half_frame", halfFrame, "not a whole number of frames"},
        {"ogg_garbage", {'O', 'g', 'g', 'S', 0, 2, 9, 9, 9}, "Ogg Vorbis:"},
    };
}

TEST(AudioClip, BrokenFilesGiveAClearErrorAndNoClip) {
    for (const BrokenCase& c : BrokenFiles()) {
        AudioClipLoad load = AudioClip::LoadFromMemory(c.bytes, c.label);
        EXPECT_FALSE(load) << c.label;
        EXPECT_EQ(load.clip, nullptr) << c.label;
        EXPECT_NE(load.error.find(c.error), std::string::npos) << c.label << ": " << load.error;
    }
}

TEST(AudioClip, LoadNamesTheClipAfterTheFileAndTheErrorAfterThePath) {
    const auto folder = FreshTestFolder();
    const auto path = (folder / "coin.wav").string();
    const Bytes wav = MakeWav({1, 1, 1, 8000, 16}, {0.5f, -0.5f});
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // Load opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));

    AudioClipLoad ok = AudioClip::Load(path);
    ASSERT_TRUE(ok) << ok.error;
    EXPECT_EQ(ok.clip->name(), "coin");
    EXPECT_EQ(ok.clip->samples(), 2);

    AudioClipLoad missing = AudioClip::Load((folder / "missing.wav").string());
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("missing.wav"), std::string::npos) << missing.error;

    const auto bad = (folder / "bad.wav").string();
    // Carries the RIFF and WAVE markers but has just 4 bytes after them, less than the 8 of a
    // chunk header. The file can be opened, so this error comes from its content, unlike the
    // missing file above.
    std::ofstream(bad, std::ios::binary) << "RIFF....WAVEjunk";
    AudioClipLoad broken = AudioClip::Load(bad);
    EXPECT_FALSE(broken);
    EXPECT_NE(broken.error.find("bad.wav"), std::string::npos) << broken.error;
}

TEST(AudioClip, OggVorbisDecodesBothChannels) {
    AudioClipLoad load = AudioClip::Load(AUDIO_TEST_DATA "/tone_stereo.ogg");
    ASSERT_TRUE(load) << load.error;
    const AudioClip& clip = *load.clip;
    EXPECT_EQ(clip.name(), "tone_stereo");
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_EQ(clip.samples(), 4410);
    // Left: 441 Hz at half level; right: 882 Hz at a quarter (lossy, so loose bounds).
    const std::size_t n = static_cast<std::size_t>(clip.samples());
    // Periods are in frames: 22050 / 441 = 50 on the left and 22050 / 882 = 25 on the right.
    // Swapped or mixed channels would miss these values.
    EXPECT_NEAR(MeanPeriod(clip.data(), 2, 0, n / 8, n - n / 8), 50.0, 0.5);
    EXPECT_NEAR(MeanPeriod(clip.data(), 2, 1, n / 8, n - n / 8), 25.0, 0.5);
    EXPECT_NEAR(Peak(clip.data(), 2, 0, n / 8, n - n / 8), 0.5f, 0.05f);
    EXPECT_NEAR(Peak(clip.data(), 2, 1, n / 8, n - n / 8), 0.25f, 0.05f);
}

TEST(AudioClip, DamagedOggGivesAnErrorNotACrash) {
    std::ifstream in(AUDIO_TEST_DATA "/tone_stereo.ogg", std::ios::binary);
    // The extra parentheses around the first argument keep this line from being parsed as a
    // function declaration.
    const Bytes good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure that the fixed cuts at 30 and 100 and the flipped range up to byte 119 lie inside
    // the file.
    ASSERT_GT(good.size(), 200u);
    for (std::size_t cut : {std::size_t{30}, std::size_t{100}, good.size() / 2}) {
        Bytes part(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        AudioClipLoad load = AudioClip::LoadFromMemory(part, "cut");
        // A stream cut inside its headers cannot be decoded; one cut inside the audio may give
        // the part before the cut. Either way: no crash, and an error whenever there is no clip.
        if (!load) {
            EXPECT_FALSE(load.error.empty()) << cut;
        }
    }
    Bytes flipped = good;
    // XOR with a nonzero mask changes each of these 80 bytes. The start of the file stays intact,
    // so the data is still recognised as Ogg and the error has to come from the Vorbis side.
    for (std::size_t i = 40; i < 120; ++i) flipped[i] ^= 0x5A;
    AudioClipLoad load = AudioClip::LoadFromMemory(flipped, "flipped");
    EXPECT_FALSE(load);
    EXPECT_NE(load.error.find("Ogg Vorbis"), std::string::npos) << load.error;
}

TEST(AudioClip, GeneratedClipsTakeWholeFramesThatFit) {
    Log::Capture capture;
    auto clip = AudioClip::Create("tone", 4, 2, 8000);
    ASSERT_NE(clip, nullptr);
    // Four frames of two channels give 8 floats, silent until data is set.
    EXPECT_EQ(clip->data(), std::vector<float>(8, 0.0f));
    const auto before = clip->revision();

    // Offsets count frames, not floats: 4 floats are 2 frames, written to frames 2 and 3, which
    // ends exactly at the clip's end. The values 3 and -3 are stored as 1 and -1.
    EXPECT_TRUE(clip->SetData(std::vector<float>{0.1f, 0.2f, 3.0f, -3.0f}, 2));
    EXPECT_GT(clip->revision(), before);
    std::vector<float> out(4);
    EXPECT_TRUE(clip->GetData(out, 2));
    EXPECT_EQ(out, (std::vector<float>{0.1f, 0.2f, 1.0f, -1.0f}));

    const auto after = clip->revision();
    EXPECT_FALSE(clip->SetData(std::vector<float>{0.1f}, 0));      // half a frame
    EXPECT_FALSE(clip->SetData(std::vector<float>(4, 0.5f), 3));   // past the end
    EXPECT_FALSE(clip->SetData(std::vector<float>(2, 0.5f), -1));  // before the start
    // Reading follows the same limits: 2 frames from frame 3 would need 5 frames, and the clip has
    // 4.
    EXPECT_FALSE(clip->GetData(out, 3));
    // Refused calls leave the revision alone, so it moves when the data was really replaced.
    EXPECT_EQ(clip->revision(), after);
    EXPECT_EQ(capture.Count(LogLevel::Error), 4u);

    // Create answers unusable arguments with null, here three channels, a rate of 10 and a
    // negative length, while the constructor throws.
    EXPECT_EQ(AudioClip::Create("bad", 10, 3, 8000), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 10, 1, 10), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", -1, 1, 8000), nullptr);
    EXPECT_THROW(AudioClip("bad", 1, 0, 8000), std::invalid_argument);
}

}  // namespace
