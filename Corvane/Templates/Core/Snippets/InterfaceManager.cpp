/*
 * Turns each state into Show and Hide calls; a screen that a case does not name stays as it was.
 */
#include "Corvane/Templates/Core/Snippets/InterfaceManager.h"

namespace Corvane::Templates::Core::Snippets {

void InterfaceManager::Load(State state) {
    switch (state) {
        case State::MENU:
            Show(m_CNV_MENU);
            Show(m_CNV_COINS);
            Hide(m_CNV_SETTINGS);
            Hide(m_CNV_INGAME);
            break;
        case State::INGAME:
            // The coin counter is not named, so it stays up from the menu.
            Show(m_CNV_INGAME);
            Hide(m_CNV_SETTINGS);
            Hide(m_CNV_MENU);
            break;
        case State::SETTINGS:
            // The menu is left showing beneath the settings.
            Show(m_CNV_SETTINGS);
            Hide(m_CNV_INGAME);
            break;
        default: break;
    }
}

}  // namespace Corvane::Templates::Core::Snippets
