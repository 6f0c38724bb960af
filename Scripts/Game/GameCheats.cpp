/*
 * Lists the game's cheats for the menu, each as a module, a type name, a method name, a
 * description of its control and the static function to call. The functions do their own checks on
 * the running scene, so the declarations can be made before any scene exists.
 */
#include "Scripts/Game/GameCheats.h"

#include <limits>

#include "Corvane/Modules/CheatMenu/Methods.h"
#include "Scripts/Coins/Coins.h"
#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/Upgrades/EndLevelDistanceUpgradeButton.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/Keys/Keys.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"

void RegisterGameCheats() {
    using Corvane::Methods;
    using Corvane::SelectionCheatAttribute;
    using Corvane::ToggleCheatAttribute;
    constexpr const char* kModule = CORVANE_MODULE;
    // Stands for no practical upper limit; SetCurrentLevel clamps what it gets to the last level.
    constexpr int kMax = std::numeric_limits<int>::max();
    // Starts at 1 because SetCurrentLevel subtracts one before storing: 1 selects index 0.
    Methods::Declare(kModule, "GameManager", "SetCurrentLevel",
                     SelectionCheatAttribute("Set current level", 1, 1, 1, kMax), &GameManager::SetCurrentLevel);
    // The range ends at 6, the number of entries GameManager gives an empty skin list, and starts
    // at 1 so that the first skin stays owned. If the number of skins changes, this range and the
    // one below must follow.
    Methods::Declare(kModule, "GameManager", "SetBodySkinUnlock",
                     SelectionCheatAttribute("Set character skin unlock", 1, 1, 1, 6), &GameManager::SetBodySkinUnlock);
    Methods::Declare(kModule, "GameManager", "SetNeckSkinUnlock",
                     SelectionCheatAttribute("Set tool skin unlock", 1, 1, 1, 6), &GameManager::SetNeckSkinUnlock);
    Methods::Declare(kModule, "Run.LevelManager", "GoToTheEnd", ToggleCheatAttribute("Go to the end", false),
                     &Run::LevelManager::GoToTheEnd);
    // Given as floats, since the multiplier is tuned in fractions.
    Methods::Declare(kModule, "Run.Library", "SetLateralControlMultiplier",
                     SelectionCheatAttribute("Lateral Control Multiplier", 0.05f, 1.6f, 0.0f, 10.0f),
                     &Run::Library::SetLateralControlMultiplier);
    // Unlike the level and skin cheats, this range includes 0, so the keys can be emptied.
    Methods::Declare(kModule, "Keys", "SetKeys", SelectionCheatAttribute("Set keys amount", 1, 0, 0, kMax),
                     &Keys::SetKeys);
    Methods::Declare(kModule, "VibrationManager", "SetRestartVibrationDelay",
                     SelectionCheatAttribute("Set restart vibration delay", 0.01f, 0.25f, 0.0f, 1.0f),
                     &VibrationManager::SetRestartVibrationDelay);
    Methods::Declare(kModule, "EndLevelDistanceUpgradeButton", "SetUpgradeLevel",
                     SelectionCheatAttribute("Set upgrade level", 1, 1, 1, 999),
                     &EndLevelDistanceUpgradeButton::SetUpgradeLevel);
    // Declared under the template's namespace, which the menu skips: it never shows.
    Methods::Declare(kModule, "Hollowmere.GameTemplate.Coins", "SetCoins",
                     SelectionCheatAttribute("Set coins amount", 100, 100, 0, kMax), &Coins::SetCoins);
}
