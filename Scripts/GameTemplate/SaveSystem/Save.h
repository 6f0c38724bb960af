#pragma once
// The saved record in the preference store, as the XML text of Serializer under one key.
//
// Load<T>:
//   1. With the key present, the text is read back into a T, which becomes the current record.
//      A text that cannot be read (not XML, not a T record) is kept under "<key>_damaged", a
//      "[SaveSystem] " warning says so, and loading goes on as if the key were absent: the
//      game starts again and nothing is lost. A single bad value only keeps its default.
//   2. Without it, a fresh T (it becomes current) is stamped with the application's version
//      and stored at once.
//   3. Then whenLoad, then onLoaded.
// Store writes without an explicit save: the store persists itself on pause and quit.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/GameTemplate/Serializer.h"
#include "engine/core/Event.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace Hollowmere::GameTemplate::SaveSystem {

class Save {
public:
    static constexpr std::string_view KEYNAME = "SAVE";
    static constexpr std::string_view DAMAGED_SUFFIX = "_damaged";

    static inline engine::Event<> onLoaded;

    template <class T>
    static std::shared_ptr<T> Load(const std::function<void()>& whenLoad, std::string_view keyName) {
        std::shared_ptr<T> record;
        if (engine::PlayerPrefs::HasKey(keyName)) {
            const std::string text = engine::PlayerPrefs::GetString(keyName);
            record = Serializer::Deserialize<T>(text, SourceName(keyName));
            if (!record) KeepDamaged(keyName, text);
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

    template <class T>
    static void Store(const T& data, std::string_view keyName) {
        engine::PlayerPrefs::SetString(keyName, Serializer::Serialize(data));
    }

    static void Delete(std::string_view keyName);
    static void DeleteKey(std::string_view keyName) { Delete(keyName); }

private:
    // How the reader's problems name the record: "[SaveSystem] SAVE".
    static std::string SourceName(std::string_view keyName);
    static void KeepDamaged(std::string_view keyName, const std::string& text);
};

}  // namespace Hollowmere::GameTemplate::SaveSystem
