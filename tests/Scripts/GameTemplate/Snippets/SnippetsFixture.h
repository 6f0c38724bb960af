/*
 * Gives a test a running sample game to drive frame by frame. BuildScene wires the managers and
 * screens under one inactive root and then activates it, and Step and Seconds advance the world.
 * Tests act through the stored component pointers and read results back from Shown, LevelName,
 * MenuEntries, the recorded coin calls and the captured log. Ad and analytics state is shared by
 * the whole process, so the constructor resets it before any component exists and the destructor
 * resets it again. BuildScene has to run before the component pointers or the queries are used.
 */
#pragma once
// The sample game built in code: state manager, the sample managers with a game type, two level
// templates, the seven screens (hidden at first), a recording coin animation on the interface's
// object, a vibration manager and the scripted ad platform, woken as a loaded scene wakes up.
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"
#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Modules/MobileToolkit/Analytics/RecordingAnalyticsPlatform.h"
#include "Scripts/Coins/ICoinAnimation.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/GameTemplate/GameType.h"
#include "Scripts/GameTemplate/Snippets/GameManager.h"
#include "Scripts/GameTemplate/Snippets/InterfaceManager.h"
#include "Scripts/GameTemplate/Snippets/LevelManager.h"
#include "Scripts/GameTemplate/Snippets/Library.h"
#include "Scripts/GameTemplate/Snippets/SnippetTypes.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/Scripts/Game/PrefsForTest.h"
#include "tests/support/ScriptedAds.h"

namespace snippetstest {

using namespace Hollowmere::GameTemplate;
using namespace Hollowmere::GameTemplate::Snippets;

inline constexpr float kFrame = 1.0f / 60.0f;

// What the screens ask of the coin counter, in order.
class RecordingCoinAnimation : public engine::Component, public ICoinAnimation {
public:
    std::vector<std::string> calls;
    void Play(int amount) override { calls.push_back("Play " + std::to_string(amount)); }
    void IncreaseCoinCount(int value) override { calls.push_back("Increase " + std::to_string(value)); }
    // The amount is cut to a whole number, so a fraction would not show in the record.
    void SetCoinText(double amount) override { calls.push_back("Set " + std::to_string(static_cast<int>(amount))); }
    void VisitFields(engine::FieldVisitor&) {}
};

class SnippetsTest : public ::testing::Test {
protected:
    struct Options {
        // False leaves gameType unset, for the case where the game manager logs its error.
        bool withGameType = true;
    };

    SnippetsTest() : type(engine::ScriptableObject::CreateInstance<GameType>()) {
        RegisterSnippetTypes();
        adtest::ScriptedAds::Reset();
        auto recorder = std::make_unique<Corvane::RecordingAnalyticsPlatform>();
        // Taken before ownership moves into the platform list; this pointer only observes the
        // recorder.
        analytics = recorder.get();
        std::vector<std::unique_ptr<Corvane::AnalyticsPlatform>> platforms;
        platforms.push_back(std::move(recorder));
        Corvane::CvxAnalytics::UsePlatforms(std::move(platforms));
        engine::Haptics::ClearCalls();
    }
    // The close event is static and outlives the fixture, so handlers left on it would run in a
    // later test. This body runs before the members are destroyed, while the world still exists.
    ~SnippetsTest() override {
        adtest::ScriptedAds::Reset();
        Corvane::BaseInterstitialAd::OnAfterClose.Clear();
        Corvane::CvxAnalytics::UsePlatforms({});
    }

    void BuildScene(Options options) {
        engine::GameObject* root = engine::GameObject::Create("Sample");
        // Components added under an inactive root do not wake yet, which leaves time to set their
        // fields.
        root->SetActive(false);
        auto add = [root](const char* name) { return engine::GameObject::Create(name, root->transform()); };
        states = add("StateManager")->AddComponent<StateManager>();
        game = add("GameManager")->AddComponent<GameManager>();
        if (options.withGameType) game->gameType = type.get();
        ui = add("InterfaceManager")->AddComponent<InterfaceManager>();
        coins = ui->gameObject()->AddComponent<RecordingCoinAnimation>();
        library = add("Library")->AddComponent<Library>();
        // The templates stay outside the scene; only copies are placed, with names such as
        // "LevelA(Clone)".
        for (const char* name : {"LevelA", "LevelB"})
            library->m_Levels.emplace_back(engine::GameObject::CreateDetached(name));
        levels = add("LevelManager")->AddComponent<LevelManager>();
        levels->m_Parent = add("Levels")->transform();
        add("Vibrations")->AddComponent<VibrationManager>();
        // Each pair holds the address of a field and the name Shown will print for it, so one loop
        // both creates the screens and assigns them.
        for (auto [field, name] : {std::pair{&ui->m_CNV_MENU, "Menu"}, std::pair{&ui->m_CNV_INGAME, "InGame"},
                                   std::pair{&ui->m_CNV_WIN, "Win"}, std::pair{&ui->m_CNV_LOSE, "Lose"},
                                   std::pair{&ui->m_CNV_SETTINGS, "Settings"}, std::pair{&ui->m_CNV_LEVEL, "Level"},
                                   std::pair{&ui->m_CNV_COINS, "Coins"}}) {
            engine::GameObject* screen = add(name);
            screen->SetActive(false);
            *field = screen;
        }
        // Has to come before the activation below, so that the scripted platform is in place when
        // the components wake.
        adtest::ScriptedAds::Install();
        root->SetActive(true);
    }
    void BuildScene() { BuildScene(Options{}); }

    void Step(int frames = 1) { world.RunFrames(frames, kFrame); }
    // Rounds up to whole frames and adds one, so the full time has passed despite rounding: 0.01 s
    // is 0.6 of a frame, which becomes 1 + 1 = 2 frames.
    void Seconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame)) + 1); }

    // Counts loads of the menu, not whether it is showing, so a second entry while already in MENU
    // is seen as well.
    int MenuEntries() const {
        int n = 0;
        for (State s : ui->m_LoadedStates) n += s == State::MENU;
        return n;
    }
    std::string LevelName() const {
        const engine::GameObject* level = levels->CurrentLevel();
        return level ? level->name() : std::string("none");
    }
    // The screens shown, by name, in the order of the fields.
    std::string Shown() const {
        // Reads the screen's own active flag, not that of its parents. Every field is
        // dereferenced, so all seven screens must be set.
        std::string out;
        for (const auto* screen : {&ui->m_CNV_MENU, &ui->m_CNV_INGAME, &ui->m_CNV_WIN, &ui->m_CNV_LOSE,
                                   &ui->m_CNV_SETTINGS, &ui->m_CNV_LEVEL, &ui->m_CNV_COINS})
            if (screen->Get()->activeSelf()) out += (out.empty() ? "" : " ") + screen->Get()->name();
        return out;
    }

    // Members are built from top to bottom and destroyed in reverse, so the prefs are in place
    // before the world and outlast it.
    gametest::PrefsForTest prefs;
    engine::World world;
    engine::Log::Capture log;
    std::unique_ptr<GameType> type;
    Corvane::RecordingAnalyticsPlatform* analytics = nullptr;
    StateManager* states = nullptr;
    GameManager* game = nullptr;
    InterfaceManager* ui = nullptr;
    RecordingCoinAnimation* coins = nullptr;
    Library* library = nullptr;
    LevelManager* levels = nullptr;
};

}  // namespace snippetstest
