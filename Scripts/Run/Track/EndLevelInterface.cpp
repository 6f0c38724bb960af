/*
 * Counts the request before looking for the interface manager, so the count rises even without
 * one.
 */
#include "Scripts/Run/Track/EndLevelInterface.h"

#include "Scripts/Game/Interface/InterfaceManager.h"

namespace Run {

void EndLevelInterface::StartEndLevel() {
    ++StartEndLevelCalls();
    if (InterfaceManager* ui = InterfaceManager::Instance()) ui->StartEndLevel();
}

}  // namespace Run
