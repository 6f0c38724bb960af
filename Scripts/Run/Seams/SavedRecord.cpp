/*
 * Looks the record up through the game manager on each call, caching nothing.
 */
#include "Scripts/Run/Seams/SavedRecord.h"

#include "Scripts/Game/Frame/GameManager.h"

namespace Run {

Data* SavedRecord() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->data.get() : nullptr;
}

}  // namespace Run
