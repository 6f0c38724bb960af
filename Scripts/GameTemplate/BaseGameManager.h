#pragma once
// Base of a game's manager: stores the current record whenever the application pauses,
// resumes or quits (the only writes besides a new record's first store).
#include <memory>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/GameTemplate/SaveSystem/Save.h"
#include "engine/platform/Application.h"

namespace Hollowmere::GameTemplate {

template <class TManager, class TData> class BaseGameManager : public Corvane::SingletonComponent<TManager> {
public:
    // Stamps the current record with the application's version and stores it under "SAVE".
    // Without a current record this throws, as reading the record does.
    void PrepareSaveAndStore() {
        SaveSystem::BaseData::Instance();  // throws when there is no record
        const std::shared_ptr<TData> record = SaveSystem::BaseData::GetInstance<TData>();
        record->version = engine::Application::version();
        SaveSystem::Save::Store(*record, SaveSystem::Save::KEYNAME);
    }

    // Pausing and resuming store alike.
    void OnApplicationPause(bool) override { PrepareSaveAndStore(); }
    void OnApplicationQuit() override { PrepareSaveAndStore(); }
};

}  // namespace Hollowmere::GameTemplate
