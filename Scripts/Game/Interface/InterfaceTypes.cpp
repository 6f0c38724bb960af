/*
 * Binds the C++ classes of the game's interface, and the methods its buttons call, to quoted
 * names. RegisterInterfaceTypes first runs the registration functions of the widgets and modules,
 * then enters each class in SerializedTypes and each callable method in MessageRegistry. The two
 * tables are separate: a class entry makes none of its methods callable by name, so a new button
 * operation needs its own line in the second list. Nothing is created here, and the one piece of
 * state is the flag that turns repeated calls into no-ops.
 */
#include "Scripts/Game/Interface/InterfaceTypes.h"

#include "Corvane/Modules/Localization/LocalizationTypes.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"
#include "Corvane/Modules/Swoop/SwoopTypes.h"
#include "Corvane/Widgets/FloatingText/FloatingTextTypes.h"
#include "Corvane/Widgets/RewardedAd/RewardedAdTypes.h"
#include "Corvane/Widgets/UIAnimations/UIAnimationTypes.h"
#include "Corvane/Widgets/UIComponents/UIComponentTypes.h"
#include "Scripts/Coins/CoinTypes.h"
#include "Scripts/Game/Frame/ExecutionOrder.h"
#include "Scripts/Game/Interface/AdsButton.h"
#include "Scripts/Game/Interface/DefaultSpriteSheet.h"
#include "Scripts/Game/Interface/FloatingTextController.h"
#include "Scripts/Game/Interface/InputSystemSwitcher.h"
#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/Game/Interface/LevelBrickUnlock.h"
#include "Scripts/Game/Interface/SettingsUI.h"
#include "Scripts/Game/Interface/TapToPlay.h"
#include "Scripts/Game/Interface/WinCanvas.h"
#include "Scripts/Game/Upgrades/EndLevelDistanceUpgradeButton.h"
#include "Scripts/Game/Upgrades/TutorialController.h"
#include "Scripts/Game/Upgrades/UpgradeButtonController.h"
#include "Scripts/GameTemplate/LevelText.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/scene/Messages.h"
#include "engine/ui/UITypes.h"

// The level label subscribes to the state changes in Start, as the interface manager does.
static_assert(Hollowmere::GameTemplate::LevelText::kExecutionOrder == GameExecutionOrder::kStateListener);

void RegisterInterfaceTypes() {
    static bool done = false;
    // The flag is set before the work begins, so a second call returns at once, even one made from
    // inside a registration function below.
    if (done) return;
    done = true;
    engine::RegisterUITypes();
    Corvane::RegisterSwoopTypes();
    Corvane::RegisterUIAnimationTypes();
    Corvane::RegisterFloatingTextTypes();
    Corvane::RegisterRewardedAdTypes();
    Corvane::RegisterUIComponentTypes();
    Corvane::RegisterLocalizationTypes();
    Corvane::RegisterMobileToolkitTypes();
    RegisterCoinTypes();

    // Every class below is registered under this same module string, so a change to CORVANE_MODULE
    // moves them all together.
    constexpr const char* kModule = CORVANE_MODULE;
    using engine::SerializedTypes;
    // The quoted name and the template argument are independent: renaming a class leaves its
    // string as it was, and the compiler does not check that the two agree.
    SerializedTypes::Register<InterfaceManager>("InterfaceManager", kModule);
    SerializedTypes::Register<TapToPlay>("TapToPlay", kModule);
    SerializedTypes::Register<WinCanvas>("WinCanvas", kModule);
    SerializedTypes::Register<AdsButton>("AdsButton", kModule);
    // SkipButton has no header of its own in the include list; its declaration arrives through one
    // of the others.
    SerializedTypes::Register<SkipButton>("SkipButton", kModule);
    SerializedTypes::Register<FloatingTextController>("FloatingTextController", kModule);
    SerializedTypes::Register<LevelBrickUnlock>("LevelBrickUnlock", kModule);
    SerializedTypes::Register<UpgradeButtonController>("UpgradeButtonController", kModule);
    SerializedTypes::Register<EndLevelDistanceUpgradeButton>("EndLevelDistanceUpgradeButton", kModule);
    SerializedTypes::Register<TutorialController>("TutorialController", kModule);
    SerializedTypes::Register<SettingsUI>("SettingsUI", kModule);
    SerializedTypes::Register<InputSystemSwitcher>("InputSystemSwitcher", kModule);
    SerializedTypes::Register<DefaultSpriteSheet>("DefaultSpriteSheet", kModule);

    // What the screens' buttons and the progress screen's next button call.
    using engine::MessageRegistry;
    // Being public is not enough to be callable by name: BaseRewardedAd_OnAfterClose and
    // UpdateCoinCount, for example, have no entry in this list.
    MessageRegistry::Register<InterfaceManager>("StartGame", &InterfaceManager::StartGame);
    MessageRegistry::Register<InterfaceManager>("OpenShop", &InterfaceManager::OpenShop);
    MessageRegistry::Register<InterfaceManager>("CloseShop", &InterfaceManager::CloseShop);
    MessageRegistry::Register<InterfaceManager>("OpenSettings", &InterfaceManager::OpenSettings);
    MessageRegistry::Register<InterfaceManager>("CloseSettings", &InterfaceManager::CloseSettings);
    MessageRegistry::Register<InterfaceManager>("ShowGDPR", &InterfaceManager::ShowGDPR);
    MessageRegistry::Register<InterfaceManager>("EarnCoins", &InterfaceManager::EarnCoins);
    MessageRegistry::Register<InterfaceManager>("EarnCoinsInShop", &InterfaceManager::EarnCoinsInShop);
    MessageRegistry::Register<InterfaceManager>("OpenChestRoom", &InterfaceManager::OpenChestRoom);
    MessageRegistry::Register<InterfaceManager>("CloseChestRoom", &InterfaceManager::CloseChestRoom);
    // A button may enter the end-of-level chain at any registered step. By the header's account
    // this one still passes through RequestAd and its once-per-screen guard, while NextButton and
    // NextLevel lie beyond it.
    MessageRegistry::Register<InterfaceManager>("GoToNextLevelWithAd", &InterfaceManager::GoToNextLevelWithAd);
    MessageRegistry::Register<InterfaceManager>("RequestAd", &InterfaceManager::RequestAd);
    MessageRegistry::Register<InterfaceManager>("NextButton", &InterfaceManager::NextButton);
    MessageRegistry::Register<InterfaceManager>("NextLevel", &InterfaceManager::NextLevel);
    MessageRegistry::Register<InterfaceManager>("RetryLevel", &InterfaceManager::RetryLevel);
    // The only InterfaceManager operation in this list that takes an argument, so whatever calls
    // it by name has to supply the bool.
    MessageRegistry::Register<InterfaceManager>("SetUIInteractable", &InterfaceManager::SetUIInteractable);
    MessageRegistry::Register<InterfaceManager>("StartEndLevel", &InterfaceManager::StartEndLevel);
    MessageRegistry::Register<InterfaceManager>("LockInput", &InterfaceManager::LockInput);
    // These two are paired with SettingsUI, so their target is that component and not the
    // interface manager.
    MessageRegistry::Register<SettingsUI>("OnSoundClick", &SettingsUI::OnSoundClick);
    MessageRegistry::Register<SettingsUI>("OnVibrationClick", &SettingsUI::OnVibrationClick);
}
