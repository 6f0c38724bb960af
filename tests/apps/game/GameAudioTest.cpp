// The game's sound as content and as a player hears it: every event has clips that load and are
// not silent, a played level logs no sound problems and plays the run's events, and a run with the
// mix written to a file holds those events above silence.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "apps/game/GameSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/app/InputScript.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/apps/game/LoadingScreen.h"
#include "tests/support/ScriptedAds.h"

namespace {

using Corvane::AudioManager;

class GameAudioTest : public ::testing::Test {
protected:
    GameAudioTest() {
        adtest::ScriptedAds::Reset();
        engine::RegisterRenderTypes();
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(9, 16)));
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
    }
    ~GameAudioTest() override {
        engine::Graphics::Shutdown();
        adtest::ScriptedAds::Reset();
        engine::PlayerPrefs::Close();
    }

    // Plays the one-level script for `frames` frames; with `waveFile` the mix is written there
    // (complete once this returns). Returns the events started, with the frame each started in.
    std::vector<std::pair<int, std::string>> Play(int frames, const std::string& waveFile = {}) {
        std::vector<std::pair<int, std::string>> started;
        engine::InputScript script;
        std::string error;
        EXPECT_TRUE(script.Load("apps/game/scripts/one-level.txt", error)) << error;
        {
            engine::AppWorld app;
            if (!waveFile.empty()) {
                engine::OpenALSettings settings;
                settings.waveFile = waveFile;
                EXPECT_TRUE(app.world().Service<engine::AudioSystem>().Open("openal", settings));
            }
            const engine::Subscription s =
                AudioManager::OnSoundStarted.Subscribe([&](std::string_view name, engine::AudioSource*) {
                    started.emplace_back(app.frames(), std::string(name));
                });
            game::MakeGameSetup().buildScene(app.world());
            while (app.frames() < frames) app.RunFrame(&script);
            app.world().Quit();
        }
        return started;
    }

    gametest::PrefsForTest prefs;
    engine::Log::Capture log;
};

TEST_F(GameAudioTest, EveryEventHasARecordWhoseClipsLoadAndAreNotSilent) {
    engine::AppWorld app;
    game::MakeGameSetup().buildScene(app.world());
    ASSERT_TRUE(gamestart::RunThroughLoading(app)) << "the game scene never came in";
    AudioManager* manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    const Corvane::AudioEventsData* table = manager->m_AudioEventFile.Get();
    ASSERT_NE(table, nullptr);
    std::set<std::string> members;
    for (const engine::EnumName& n : EnumNames(AudioEvents{}))
        if (n.name != "None") members.insert(std::string(n.name));
    EXPECT_EQ(members.size(), 39u);
    for (const auto& [key, record] : table->Events()) EXPECT_TRUE(members.contains(key)) << key << " names no event";
    for (const std::string& name : members) {
        const Corvane::AudioData* record = table->Events().Find(name);
        ASSERT_NE(record, nullptr) << name;
        ASSERT_FALSE(record->Clips.empty()) << name;
        for (const auto& clip : record->Clips) {
            ASSERT_NE(clip.Get(), nullptr) << name;
            const std::vector<float>& data = clip->data();
            const float peak =
                data.empty() ? 0.0f : std::abs(*std::max_element(data.begin(), data.end(), [](float a, float b) {
                    return std::abs(a) < std::abs(b);
                }));
            EXPECT_GT(peak, 0.1f) << name;
        }
    }
    EXPECT_GE(manager->m_InitialSourceCount, 8);
    app.world().Quit();
}

TEST_F(GameAudioTest, APlayedLevelLogsNoSoundProblemAndPlaysTheRunsEvents) {
    const auto started = Play(2400 + gamestart::kLoadingFrames);
    std::set<std::string> names;
    for (const auto& [frame, name] : started) names.insert(name);
    for (const char* expected : {"Strimmer_Idle", "Strimmer_Action", "Strimmer_Gauge", "Win", "Button_Open"})
        EXPECT_TRUE(names.contains(expected)) << expected;
    for (const engine::LogEntry& e : log.Entries())
        for (const char* tag : {"[AudioManager]", "[AudioEvents]", "[Sound]"})
            EXPECT_EQ(e.text.find(tag), std::string::npos) << e.text;
}

// The program's --audio-out path: the mix is rendered frame by frame into the file, 1/60 s of
// sound after each 1/60 s frame, so a frame's events sit at a known place in it.
TEST_F(GameAudioTest, AMixWrittenToAFileRisesWhereTheRunsSoundsStart) {
    // One file per process: engineers and CI jobs sharing a machine run this test at once.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("corvane_game_audio_test_" + std::to_string(::getpid()) + ".wav");
    std::filesystem::remove(file);
    const auto started = Play(360 + gamestart::kLoadingFrames, file.string());
    ASSERT_FALSE(started.empty());
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    ASSERT_GT(bytes.size(), 44u);
    // The canonical layout: a 44-byte header, then 32-bit float samples.
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0, dataBytes = 0;
    std::memcpy(&format, bytes.data() + 20, 2);
    std::memcpy(&channels, bytes.data() + 22, 2);
    std::memcpy(&rate, bytes.data() + 24, 4);
    std::memcpy(&bits, bytes.data() + 34, 2);
    std::memcpy(&dataBytes, bytes.data() + 40, 4);
    ASSERT_EQ(std::string(bytes.data() + 36, 4), "data");
    ASSERT_EQ(format, 3);
    ASSERT_EQ(bits, 32);
    ASSERT_GT(channels, 0);
    ASSERT_EQ(dataBytes, bytes.size() - 44) << "the header's size was not filled in";
    const std::size_t frameBytes = channels * 4u;
    const std::size_t frames = dataBytes / frameBytes;
    const std::size_t perFrame = rate / 60;
    // Every game frame left exactly its share of sound.
    ASSERT_EQ(frames, perFrame * static_cast<std::size_t>(360 + gamestart::kLoadingFrames));
    // Mean loudness of the game frames [from, to).
    const auto level = [&](int from, int to) {
        double sum = 0;
        std::size_t n = 0;
        for (std::size_t f = static_cast<std::size_t>(std::max(from, 0)) * perFrame;
             f < static_cast<std::size_t>(to) * perFrame && f < frames; ++f)
            for (std::size_t c = 0; c < channels; ++c) {
                float v;
                std::memcpy(&v, bytes.data() + 44 + f * frameBytes + c * 4, 4);
                sum += std::abs(v);
                ++n;
            }
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    // An event started in frame N is heard from the sound rendered after frame N. The first sound
    // rises out of silence; a pickup or the finish line, with no other event in the quarter second
    // before it, is at least twice as loud as that quarter second (the trimmer's hum).
    int checked = 0;
    int previous = -1000;
    for (std::size_t i = 0; i < started.size(); ++i) {
        const auto& [frame, name] = started[i];
        const bool alone = frame - previous >= 15;
        previous = frame;
        const bool oneShot = name == "CollectibleCollected" || name == "FinishLineReached";
        if (i != 0 && !(oneShot && alone)) continue;
        const double before = level(frame - 15, frame);
        const double after = level(frame, frame + 6);
        ++checked;
        EXPECT_GT(after, 0.002) << name << " started in frame " << frame << " but is not heard there";
        EXPECT_GT(after, 2.0 * before) << name << " started in frame " << frame << ": " << before << " before, "
                                       << after << " after";
    }
    EXPECT_GE(checked, 3) << "too few events started after a quiet stretch to check";
}

}  // namespace
