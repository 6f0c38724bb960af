#pragma once
// The saved record in the preference store, as the XML text of Serializer under one key.
//
// Load<T>:
//   1. With the key present, the text is read back into a T, which becomes the current record.
//      A text that cannot be read (not XML, not a T record) is kept aside, a "[SaveSystem] "
//      warning says so, and loading goes on as if the key were absent: the game starts again
//      and nothing is lost. A bad value only keeps its default, and the text as it was is
//      kept aside as well, since the next store writes over it. Then every value the game
//      cannot use is brought into range, one warning each (BaseData::BringIntoRange).
//      Kept texts go under "<key>_damaged", then "<key>_damaged-2", -3 ... (the policy every
//      saved record shares: engine::StoredXmlRecord).
//   2. Without it, a fresh T (it becomes current) is stamped with the application's version
//      and stored at once.
//   3. Then whenLoad, then onLoaded.
// Store writes without an explicit save: the store persists itself on pause and quit.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/GameTemplate/SaveSystem/RangeCheck.h"
#include "Scripts/GameTemplate/Serializer.h"
#include "engine/assets/StoredXmlRecord.h"
#include "engine/core/Event.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace Hollowmere::GameTemplate::SaveSystem {

class Save {
public:
    static constexpr std::string_view KEYNAME = "SAVE";
    static constexpr std::string_view DAMAGED_SUFFIX = engine::StoredXmlRecord::DAMAGED_SUFFIX;
    static constexpr std::string_view TAG = "[SaveSystem]";

    static inline engine::Event<> onLoaded;

    template <class T> static std::shared_ptr<T> Load(const std::function<void()>& whenLoad, std::string_view keyName) {
        std::shared_ptr<T> record = engine::StoredXmlRecord::Read<T>(keyName, TAG);
        if (record) {
            RangeCheck check(std::string(TAG) + " " + std::string(keyName));
            record->BringIntoRange(check);
        }
        if (!record) {
            record = std::make_shared<T>();
            record->version = engine::Application::version();
            Store(*record, keyName);
        }
        BaseData::SetInstance(record);
        if (whenLoad) whenLoad();
        onLoaded.Invoke();
        return record;
    }

    template <class T> static void Store(const T& data, std::string_view keyName) {
        engine::PlayerPrefs::SetString(keyName, Serializer::Serialize(data));
    }

    static void Delete(std::string_view keyName);
    static void DeleteKey(std::string_view keyName) { Delete(keyName); }

    // The key a damaged text is kept under: copy 1 "<key>_damaged", copy n "<key>_damaged-n".
    static std::string DamagedKey(std::string_view keyName, int copy) {
        return engine::StoredXmlRecord::DamagedKey(keyName, copy);
    }
};

}  // namespace Hollowmere::GameTemplate::SaveSystem
