/*
 * Connects purchases, the saved level and the panel's canvas. Awake subscribes to the static
 * purchase event that all upgrade buttons share, so buying one upgrade refreshes every listed
 * button, whose affordability may have changed with the balance. The hint is derived from the
 * buttons' own purchase checks whenever it is updated.
 */
#include "Scripts/Game/Upgrades/UpgradeButtonController.h"

#include <cstdint>

#include "Scripts/GameTemplate/LevelBasedData.h"
#include "Scripts/Run/Level/Library.h"

using Hollowmere::GameTemplate::LevelBasedData;
using Hollowmere::GameTemplate::SaveSystem::BaseData;

namespace {

// The library's own value, for a scene without one.
constexpr int kDefaultUnlockLevel = 2;

}  // namespace

void UpgradeButtonController::Awake() {
    UpgradeButton::OnBuyUpgrade.Add(this, &UpgradeButtonController::UpgradeButton_OnBuyUpgrade);
}

void UpgradeButtonController::Start() { InitializeButtons(); }

bool UpgradeButtonController::PanelUnlocked() {
    const auto data = BaseData::GetInstance<LevelBasedData>();
    const Run::Library* library = Run::Library::Instance();
    const int unlock = library ? library->UnlockLevelUpgradeButton : kDefaultUnlockLevel;
    // The saved level is a zero-based index, hence the 1 added. With an unlock level of 2, index 0
    // gives 1 and stays locked, while index 1 gives 2 and unlocks. The 64-bit sum cannot overflow.
    return static_cast<std::int64_t>(data ? data->level : 0) + 1 >= unlock;
}

void UpgradeButtonController::UpdateUpgradeButtons() {
    CheckTutorial();
    const bool unlocked = PanelUnlocked();
    // Refreshed before the canvas is enabled, so the panel appears with current labels.
    if (unlocked) UpdateAllButtons();
    if (engine::Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(unlocked);
}

void UpgradeButtonController::UpgradeButton_OnBuyUpgrade() {
    UpdateAllButtons();
    CheckTutorial();
}

void UpgradeButtonController::CheckTutorial() { SetActiveTutorialButton(!CanUpgradeButton()); }

void UpgradeButtonController::SetActiveTutorialButton(bool active) {
    if (engine::GameObject* hint = m_StartGameTutoButton.Get()) hint->SetActive(active);
}

bool UpgradeButtonController::CanUpgradeButton() const {
    // An empty list, or one whose handles no longer resolve, counts as nothing to buy, which shows
    // the hint.
    for (const auto& handle : m_UpgradeButtons)
        if (const UpgradeButton* button = handle.Get(); button && button->CanBuyUpdate()) return true;
    return false;
}

void UpgradeButtonController::UpdateAllButtons() {
    for (const auto& handle : m_UpgradeButtons)
        if (UpgradeButton* button = handle.Get()) button->UpdateButton();
}

void UpgradeButtonController::InitializeButtons() {
    for (const auto& handle : m_UpgradeButtons)
        if (UpgradeButton* button = handle.Get()) button->Initialization();
}
