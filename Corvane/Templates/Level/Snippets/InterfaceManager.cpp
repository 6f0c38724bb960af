/*
 * Maps a game state to the set of screens that should be visible. Each case names only the screens
 * it changes, so what a state leaves out stays as the previous state left it.
 */
#include "Corvane/Templates/Level/Snippets/InterfaceManager.h"

namespace Corvane::Templates::Level::Snippets {

void InterfaceManager::Load(Core::State state) {
    using Core::State;
    switch (state) {
        case State::MENU:
            Show(m_CNV_MENU);
            Show(m_CNV_LEVEL);
            Show(m_CNV_COINS);
            // Coming back from the settings also arrives here, and this line closes them.
            Hide(m_CNV_SETTINGS);
            Hide(m_CNV_WIN);
            Hide(m_CNV_LOSE);
            Hide(m_CNV_INGAME);
            break;
        case State::INGAME:
            Show(m_CNV_INGAME);
            Hide(m_CNV_SETTINGS);
            Hide(m_CNV_WIN);
            Hide(m_CNV_LOSE);
            Hide(m_CNV_MENU);
            break;
        case State::WIN:
            Show(m_CNV_WIN);
            // The level number comes back with the next MENU, by which time the record has moved
            // on.
            Hide(m_CNV_LEVEL);
            Hide(m_CNV_SETTINGS);
            Hide(m_CNV_INGAME);
            Hide(m_CNV_LOSE);
            Hide(m_CNV_MENU);
            break;
        case State::LOSE:
            Show(m_CNV_LOSE);
            Hide(m_CNV_SETTINGS);
            Hide(m_CNV_LEVEL);
            Hide(m_CNV_INGAME);
            Hide(m_CNV_WIN);
            Hide(m_CNV_MENU);
            break;
        case State::SETTINGS:
            // Menu, level number and coins are not touched, so settings opened from the menu leave
            // them up.
            Show(m_CNV_SETTINGS);
            Hide(m_CNV_LOSE);
            Hide(m_CNV_INGAME);
            Hide(m_CNV_WIN);
            break;
        // States such as SKIN or UNLOCK keep the current screens.
        default: break;
    }
}

}  // namespace Corvane::Templates::Level::Snippets
