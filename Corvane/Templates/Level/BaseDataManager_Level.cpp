#include "Corvane/Templates/Level/BaseDataManager_Level.h"

#include "engine/compat/IntegerOps.h"

namespace Corvane::Templates::Level {

int BaseDataManager_Level::CurrentLevel() const {
    const BaseData_Level* data = Data();
    return data ? data->Level : 0;
}

void BaseDataManager_Level::NextLevel() {
    BaseData_Level* data = Data();
    if (!data) return;
    data->Level = engine::saturating::Add(data->Level, 1);
    OnLevelChanged.Invoke(data->Level);
}

void BaseDataManager_Level::PreviousLevel() {
    BaseData_Level* data = Data();
    // There is no level before the first: placement needs an index of 0 or more.
    if (!data || data->Level <= 0) return;
    data->Level -= 1;
    OnLevelChanged.Invoke(data->Level);
}

}  // namespace Corvane::Templates::Level
