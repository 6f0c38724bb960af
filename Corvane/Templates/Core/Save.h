#pragma once
// The template's record in the preference store, as XML text under one key ("SAVE").
//
// Load<T>: with the key present, its text is read back as a T; a text that cannot be read is
// kept aside with a warning and a fresh record starts (engine::StoredXmlRecord's policy, which
// the game's own save shares). Without the key, a fresh T is stamped with the application's
// version and stored at once. The record becomes current, then whenLoad runs and OnLoad is
// raised.
//
// Store writes the record as the save type, the record class a project stores. The data
// manager names it before it loads (SetSaveType), so which class is stored never depends on
// the order in which C++ runs static initialisers; with none named, a record is stored as its
// own class.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Corvane/Templates/Core/BaseData.h"
#include "engine/assets/StoredXmlRecord.h"
#include "engine/assets/XmlRecord.h"
#include "engine/core/Event.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace Corvane::Templates::Core {

class Save {
public:
    static constexpr std::string_view KEYNAME = "SAVE";
    static constexpr std::string_view TAG = "[Save]";

    static inline engine::Event<> OnLoad;

    template <class T> static void SetSaveType() {
        s_SaveType =
            SaveType{std::string(engine::XmlRecord::RootName<T>()), [](const BaseData& data) {
                         const T* typed = dynamic_cast<const T*>(&data);
                         return typed ? std::optional<std::string>(engine::XmlRecord::Write(*typed)) : std::nullopt;
                     }};
    }
    static void ClearSaveType() { s_SaveType.reset(); }
    // The stored root name of the save type; empty when none is named.
    static std::string SaveTypeName() { return s_SaveType ? s_SaveType->name : std::string(); }

    template <class T> static std::shared_ptr<T> Load(const std::function<void()>& whenLoad, std::string_view keyName) {
        std::shared_ptr<T> record = engine::StoredXmlRecord::Read<T>(keyName, TAG);
        if (!record) {
            record = std::make_shared<T>();
            record->Version = engine::Application::version();
            Store(*record, keyName);
        }
        BaseData::SetInstance(record);
        if (whenLoad) whenLoad();
        OnLoad.Invoke();
        return record;
    }

    template <class T> static void Store(const T& data, std::string_view keyName) {
        if (s_SaveType)
            if (std::optional<std::string> text = s_SaveType->write(data)) {
                engine::PlayerPrefs::SetString(keyName, *text);
                return;
            }
        engine::PlayerPrefs::SetString(keyName, engine::XmlRecord::Write(data));
    }

    static void Delete(std::string_view keyName) {
        if (engine::PlayerPrefs::HasKey(keyName)) engine::PlayerPrefs::DeleteKey(keyName);
    }
    static void DeleteKey(std::string_view keyName) { Delete(keyName); }

private:
    struct SaveType {
        std::string name;
        std::function<std::optional<std::string>(const BaseData&)> write;
    };
    static inline std::optional<SaveType> s_SaveType;
};

}  // namespace Corvane::Templates::Core
