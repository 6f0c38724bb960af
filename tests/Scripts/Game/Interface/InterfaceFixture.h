/*
 * Builds the scene and gives the interface manager every object it refers to, so that a test can
 * drive the game from state to state and read the result from the scene. The constructor wires
 * everything before the first frame of the test, and the destructor clears the ad state and the ad
 * events, which outlive a single test. Level helpers write the saved level, call the game's state
 * methods and run a frame after each. Query helpers then count recorded sounds, menu states and
 * interstitials that were displayed. Derived fixtures add their own objects to the same scene
 * before stepping it.
 */
#pragma once
#include <string_view>
// The game scene of the frame's tests with the interface wired up: the ten screens (all hidden
// at first), the main canvas group, the coin counter animation on the interface's object, the
// progress screen, the upgrade buttons, and the settings panel's two animations. The ad
// manager's fake starts with both formats ready and closes a shown ad on the next frame.
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseInterstitialAd.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "Corvane/Widgets/CountingText/CountingText.h"
#include "Corvane/Widgets/UIAnimations/SwoopColor.h"
#include "Corvane/Widgets/UIAnimations/SwoopDisappear.h"
#include "Scripts/Coins/CoinAnimation_Spread.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/Game/Interface/LevelBrickUnlock.h"
#include "Scripts/Game/Upgrades/UpgradeButtonController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/Scripts/Game/GameSceneFixture.h"
#include "tests/support/ScriptedAds.h"

namespace interfacetest {

using gametest::kFrame;
using Hollowmere::GameTemplate::State;

// Everything is wired in the constructor, so a derived fixture's constructor can already hang
// further objects on these members. No frame has run at that point: a test that touches the saved
// record first needs a step.
class InterfaceTest : public gametest::GameSceneTest {
protected:
    struct Screens {
        engine::GameObject* menu = nullptr;
        engine::GameObject* ingame = nullptr;
        engine::GameObject* win = nullptr;
        engine::GameObject* lose = nullptr;
        engine::GameObject* settings = nullptr;
        engine::GameObject* level = nullptr;
        engine::GameObject* coins = nullptr;
        engine::GameObject* endLevel = nullptr;
        engine::GameObject* shop = nullptr;
        engine::GameObject* chestRoom = nullptr;
    };

    InterfaceTest() {
        // Clears what an earlier test may have left in the scripted ads before the scene is built
        // on top of them.
        adtest::ScriptedAds::Reset();
        BuildScene();
        adtest::ScriptedAds::Install();
        auto screen = [](const char* name) {
            // The settings panel's dimmer is a UI graphic, so that its colour fade shows.
            const bool settings = std::string_view(name) == "Settings";
            engine::GameObject* go = settings ? engine::GameObject::CreateWith<engine::RectTransform>(name)
                                              : engine::GameObject::Create(name);
            // Each screen starts inactive, so a screen that a test finds active was switched on by
            // the code under test.
            go->SetActive(false);
            if (settings) go->AddComponent<engine::Image>();
            return go;
        };
        // The list fills the struct by position, so its order must match the order of the members.
        // All of them have the same type, and the compiler would accept two swapped screens.
        screens = {screen("Menu"),  screen("InGame"), screen("Win"),      screen("Lose"), screen("Settings"),
                   screen("Level"), screen("Coins"),  screen("EndLevel"), screen("Shop"), screen("ChestRoom")};
        ui->m_CNV_MENU = screens.menu;
        ui->m_CNV_INGAME = screens.ingame;
        ui->m_CNV_WIN = screens.win;
        ui->m_CNV_LOSE = screens.lose;
        ui->m_CNV_SETTINGS = screens.settings;
        ui->m_CNV_LEVEL = screens.level;
        ui->m_CNV_COINS = screens.coins;
        ui->m_CNV_ENDLEVEL = screens.endLevel;
        ui->m_CNV_Shop = screens.shop;
        ui->m_CNV_CHESTROOM = screens.chestRoom;
        disappear = screens.settings->AddComponent<Corvane::SwoopDisappear>();
        // The closing animation shrinks the panel to nothing.
        disappear->m_FinalScale = engine::Vector3::zero;
        fade = screens.settings->AddComponent<Corvane::SwoopColor>();
        // The fade runs from fully transparent to black at 60 % opacity in 0.3 seconds. It sits on
        // the settings object, next to the image whose colour it changes.
        fade->m_InitialColor = engine::Color(0, 0, 0, 0);
        fade->m_FinalColor = engine::Color(0, 0, 0, 0.6f);
        fade->m_Duration = 0.3f;

        group = engine::GameObject::Create("MainCanvas")->AddComponent<engine::CanvasGroup>();
        ui->m_MainCanvasGroup = group;
        engine::GameObject* labelObject = engine::GameObject::Create("CoinLabel");
        labelText = labelObject->AddComponent<engine::Text>();
        label = labelObject->AddComponent<Corvane::CountingText>();
        coinAnimation = ui->gameObject()->AddComponent<CoinAnimation_Spread>();
        coinAnimation->m_CoinCountingText = label;
        ui->m_CoinAnimationSpread = coinAnimation;
        progress = engine::GameObject::Create("Progress")->AddComponent<LevelBrickUnlock>();
        progressContent = engine::GameObject::Create("Content", progress->transform());
        // Only the content is hidden, not the progress object itself, so the component stays on an
        // active object while its screen is closed.
        progressContent->SetActive(false);
        progress->m_Container = progressContent;
        ui->m_LevelBrickUnlockCanvas = progress;
        upgrades = engine::GameObject::Create("Upgrades")->AddComponent<UpgradeButtonController>();
        upgradePanel = upgrades->gameObject()->AddComponent<engine::Canvas>();
        upgrades->m_Canvas = upgradePanel;
        ui->m_UpgradeButtonController = upgrades;

        runway->m_MultiplierReached = 3.0f;  // a win pays 300, 600 doubled
    }
    ~InterfaceTest() override {
        adtest::ScriptedAds::Reset();
        // These events are static and shared by all tests in the process. Without clearing, a
        // listener from this scene could be called in a later test, after its object is gone.
        Corvane::BaseRewardedAd::OnAfterClose.Clear();
        Corvane::BaseInterstitialAd::OnAfterClose.Clear();
    }

    // Frames until `seconds` of game time have passed.
    void Seconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame))); }

    // The level index as the record holds it before the level is played.
    void PlayLevel(int index) {
        // The level is written before the state change, so that whatever InGame reads from the
        // record is already the wanted level.
        game->data->level = index;
        game->InGame();
        Step();
    }
    void WinLevel(int index) {
        // The level gets a frame in play before the win, so the two state changes never fall into
        // the same frame.
        PlayLevel(index);
        game->Win();
        Step();
    }
    void LoseLevel(int index) {
        PlayLevel(index);
        game->Lose();
        Step();
    }

    int Plays(AudioEvents sound) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise. The record keeps plain numbers, hence
        // the cast of the enum.
        for (const auto& p : Corvane::AudioManager::RecordedCalls().plays) n += p.audioEvent == static_cast<int>(sound);
        return n;
    }
    int MenuEntries() const {
        int n = 0;
        // Counts each recorded entry into the menu, so a menu loaded twice gives 2 where a look at
        // the current state could not tell.
        for (State s : ui->m_LoadedStates) n += s == State::MENU;
        return n;
    }
    bool InterstitialShown() const {
        // A show request that did not lead to a displayed ad is recorded too, so the type alone is
        // not enough.
        for (const auto& s : adtest::ScriptedAds::RecordedShows())
            if (s.type == Corvane::AdType::Interstitial && s.shown) return true;
        return false;
    }

    // The pointers below refer to objects of the scene; the fixture does not own or delete them.
    Screens screens;
    Corvane::SwoopDisappear* disappear = nullptr;
    Corvane::SwoopColor* fade = nullptr;
    engine::CanvasGroup* group = nullptr;
    Corvane::CountingText* label = nullptr;
    engine::Text* labelText = nullptr;
    CoinAnimation_Spread* coinAnimation = nullptr;
    LevelBrickUnlock* progress = nullptr;
    engine::GameObject* progressContent = nullptr;
    UpgradeButtonController* upgrades = nullptr;
    engine::Canvas* upgradePanel = nullptr;
};

}  // namespace interfacetest
