/*
 * Moves a level-based game between menu, play and result, pairing each state change with its
 * flags, analytics and events. Flags that listeners read are set before ChangeState, while
 * whatever must not show up yet waits until after it.
 */
#include "Corvane/Templates/Level/BaseGameManager_Level.h"

#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Templates/Level/BaseDataManager_Level.h"

namespace Corvane::Templates::Level {

namespace {
int CurrentLevel() {
    const BaseDataManager_Level* data = BaseDataManager_Level::Instance();
    return data ? data->CurrentLevel() : 0;
}
}  // namespace

void BaseGameManager_Level::InMenu() {
    m_HasWon = false;
    ChangeState(Core::State::MENU);
}

void BaseGameManager_Level::InGame() {
    CvxAnalytics::LogLevelStarted(CurrentLevel());
    m_CanPlay = true;
    ChangeState(Core::State::INGAME);
}

void BaseGameManager_Level::Win(std::optional<int> score, const std::string& progressionPhase) {
    CvxAnalytics::LogLevelSuccess(CurrentLevel(), score, progressionPhase);
    m_HasWon = true;
    ChangeState(Core::State::WIN);
    if (BaseDataManager_Level* data = BaseDataManager_Level::Instance()) {
        // With the record at 4, the success is logged for 4, listeners to WIN still read 4, and
        // OnLevelChanged then announces 5.
        data->NextLevel();
        data->WinCoins(m_CoinsPerWin);
    }
    OnWin.Invoke();
    // Cleared last, so OnWin handlers run before play is switched off.
    m_CanPlay = false;
}

void BaseGameManager_Level::Lose() {
    CvxAnalytics::LogLevelFailed(CurrentLevel());
    m_HasWon = false;
    ChangeState(Core::State::LOSE);
    OnLose.Invoke();
    m_CanPlay = false;
}

}  // namespace Corvane::Templates::Level
