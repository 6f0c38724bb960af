/*
 * Gathers the coin base, the multiplier and the total from three managers and writes each to its
 * own label, skipping labels that are not set. The total is asked of the level manager, so its
 * payout arithmetic is not repeated here.
 */
#include "Scripts/Run/Runway/LevelPerformance.h"

#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "Scripts/Run/Runway/MultiplierPart.h"

namespace Run {

void LevelPerformance::ChangeLevelPerformance() {
    // The same stand-ins as the level manager's reward when a manager is missing.
    const ::GameManager* game = ::GameManager::Instance();
    const int coinsPerWin = game ? game->m_CoinPerWin : 100;
    const MultiplierManager* runway = MultiplierManager::Instance();
    const float multiplier = runway ? runway->MultiplierReached() : 1.0f;
    const LevelManager* levels = LevelManager::Instance();
    const int total = levels ? levels->GetLevelWinCoins(false) : coinsPerWin;
    if (engine::Text* coins = m_CoinText.Get()) coins->SetText(std::to_string(coinsPerWin));
    // Uses the tiles' own formatting, so the panel shows the same single decimal as the label on
    // the landed tile.
    if (engine::Text* reached = m_MultiplierText.Get())
        reached->SetText(m_MultiplierPrefix + MultiplierPart::FormatValue(multiplier));
    if (engine::Text* sum = m_TotalText.Get()) sum->SetText(std::to_string(total));
}

}  // namespace Run
