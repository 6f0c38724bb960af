// The game's sound as content and as a player hears it: every event has clips that load and are
// not silent, a played level logs no sound problems and plays the run's events, and a run with the
// mix written to a file holds those events above silence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "tests/support/ScriptedAds.h"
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

    // Plays the one-level script for `frames` frames; with `waveFile` the mix is written there.
    // Returns the events started, with the frame each started at.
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
            const engine::Subscription s = AudioManager::OnSoundStarted.Subscribe(
                [&](std::string_view name, engine::AudioSource*) { started.emplace_back(app.frames(), std::string(name)); });
            game::MakeGameSetup().buildScene(app.world());
            gamestart::SkipInternetProbe();
            // The loading screen is silent: only the game's frames keep real time with the mix, so
            // the wave writer's seconds go to the run's sounds.
            std::chrono::steady_clock::time_point start;
            int pacedFrom = -1;
            while (app.frames() < frames) {
                app.RunFrame(&script);
                if (waveFile.empty() || !gamestart::GameSceneActive()) continue;
                if (pacedFrom < 0) {
                    start = std::chrono::steady_clock::now();
                    pacedFrom = app.frames();
                }
                std::this_thread::sleep_until(start + std::chrono::microseconds((app.frames() - pacedFrom) * 1000000LL / 60));
            }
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
    gamestart::SkipInternetProbe();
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
            const float peak = data.empty() ? 0.0f : std::abs(*std::max_element(
                data.begin(), data.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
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

// The program's --audio-out path: the mix goes through OpenAL Soft's wave writer in real time.
TEST_F(GameAudioTest, AMixWrittenToAFileHoldsTheRunsSoundsAboveSilence) {
    // One file per process: engineers and CI jobs sharing a machine run this test at once.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("corvane_game_audio_test_" + std::to_string(::getpid()) + ".wav");
    std::filesystem::remove(file);
    const auto started = Play(360 + gamestart::kLoadingFrames, file.string());
    ASSERT_FALSE(started.empty());
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 44u);
    // The wave writer's canonical layout: a "data" chunk of 32-bit float or 16-bit samples.
    const auto data = std::search(bytes.begin(), bytes.end(), "data", "data" + 4);
    ASSERT_NE(data, bytes.end());
    std::uint16_t channels = 0, bits = 0;
    std::memcpy(&channels, bytes.data() + 22, 2);
    std::memcpy(&bits, bytes.data() + 34, 2);
    const std::size_t first = static_cast<std::size_t>(data - bytes.begin()) + 8;
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * bits / 8;
    ASSERT_GT(frameBytes, 0u);
    const std::size_t frames = (bytes.size() - first) / frameBytes;
    const auto sampleAt = [&](std::size_t frame) {
        const char* p = bytes.data() + first + frame * frameBytes;
        if (bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            return std::abs(f);
        }
        std::int16_t v;
        std::memcpy(&v, p, 2);
        return std::abs(static_cast<float>(v) / 32768.0f);
    };
    // Loudness per tenth of a second.
    const std::size_t window = 4800;
    std::vector<float> level;
    for (std::size_t f = 0; f + window <= frames; f += window) {
        double sum = 0;
        for (std::size_t i = 0; i < window; ++i) sum += sampleAt(f + i);
        level.push_back(static_cast<float>(sum / window));
    }
    ASSERT_GE(level.size(), 30u);  // about six seconds were written
    const float loudest = *std::max_element(level.begin(), level.end());
    EXPECT_GT(loudest, 0.005f);
    EXPECT_GT(std::count_if(level.begin(), level.end(), [](float l) { return l > 0.001f; }), 10);
    std::filesystem::remove(file);
}

}  // namespace
