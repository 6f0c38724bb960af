#pragma once
// The data manager of level-based games: the level index of the record, moved one level on or
// back with an announcement. Going back from the first level stays there, unannounced.
#include "Corvane/Templates/Core/BaseDataManager.h"
#include "Corvane/Templates/Level/BaseData_Level.h"

namespace Corvane::Templates::Level {

class BaseDataManager_Level : public Core::BaseDataManager {
public:
    engine::Event<int> OnLevelChanged;

    static BaseDataManager_Level* Instance() {
        return dynamic_cast<BaseDataManager_Level*>(BaseDataManager::Instance());
    }

    BaseData_Level* Data() const { return BaseData_Level::Instance(); }
    int CurrentLevel() const;

    void NextLevel();
    void PreviousLevel();
};

}  // namespace Corvane::Templates::Level
