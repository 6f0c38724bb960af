/*
 * Builds the win screen's texts on every enable from two managers, each optional: a missing
 * manager leaves its texts as they were.
 */
#include "Scripts/Game/Interface/WinCanvas.h"

#include "Scripts/Game/Interface/InterfaceManager.h"
#include "Scripts/Run/Level/LevelManager.h"

void WinCanvas::OnEnable() {
    if (const InterfaceManager* ui = InterfaceManager::Instance()) {
        const std::string multiplier =
            std::string(MULTIPLIER_TEXT_PREFIX) + std::to_string(ui->RewardedAdCoinMultiplier());
        for (const auto& text : m_MultiplierTexts)
            if (engine::Text* t = text.Get()) t->SetText(multiplier);
    }
    if (const Run::LevelManager* levels = Run::LevelManager::Instance()) {
        // The flag picks the amount: true for the reward text, false for the next text, so the two
        // calls must not be swapped.
        if (engine::Text* t = m_RewardText.Get())
            t->SetText(std::string(REWARD_TEXT_PREFIX) + std::to_string(levels->GetLevelWinCoins(true)));
        if (engine::Text* t = m_NextText.Get())
            t->SetText(std::string(REWARD_TEXT_PREFIX) + std::to_string(levels->GetLevelWinCoins(false)));
    }
}
