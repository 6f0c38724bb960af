#pragma once
// One typed value under one key of the engine's preferences store, loaded when the field is
// made, kept in memory and written only on Save. The key is the Base64 binary-object text of the
// field's name, the value that of the value (StringExtensions::Binarise); a missing key reads as
// "#NULL#".
//
// A field whose key holds nothing writes its default at once and flushes the store (one counted
// save per new field). A stored text that does not read back (not Base64, another record shape,
// another type) logs "Loading of <name> failed. Resetting to default values" and the reason as
// two errors, keeps the default, and leaves the bad text in the store until the next save of a
// changed value.
#include <any>
#include <string>
#include <utility>

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Core/StringExtensions.h"
#include "Corvane/Modules/PlayerPrefsFields/ICloudSavableData.h"
#include "Corvane/Modules/PlayerPrefsFields/PlayerPrefsCodec.h"
#include "engine/assets/InvalidCastError.h"
#include "engine/platform/PlayerPrefs.h"

namespace Corvane {

class PlayerPrefsKeys {
public:
    static inline const std::string c_NullField = "#NULL#";
    // The store key of a field name.
    static std::string KeyOf(const std::string& fieldName) {
        return StringExtensions::Binarise(engine::NrbfValue(fieldName));
    }
    // When something is stored under the old name, the same text goes under the new name and the
    // old key is deleted; nothing is flushed.
    static void MigrateValue(const std::string& fieldName, const std::string& newFieldName) {
        const std::string oldKey = KeyOf(fieldName);
        if (!engine::PlayerPrefs::HasKey(oldKey)) return;
        engine::PlayerPrefs::SetString(KeyOf(newFieldName), engine::PlayerPrefs::GetString(oldKey, c_NullField));
        engine::PlayerPrefs::DeleteKey(oldKey);
    }
};

template <class T> class PlayerPrefsField : public ICloudSavableData {
public:
    enum class MergeMethod { Replace = 0, Lowest = 1, Highest = 2, Add = 3 };

    static inline const std::string& c_NullField = PlayerPrefsKeys::c_NullField;

    PlayerPrefsField(std::string fieldName, T defaultValue, MergeMethod mergeMethod = MergeMethod::Replace)
        : m_FieldName(std::move(fieldName)), m_FieldValue(std::move(defaultValue)), m_MergeMethod(mergeMethod) {
        try {
            Load();
        } catch (const std::exception& e) {
            Debug::LogError("Loading of " + m_FieldName + " failed. Resetting to default values");
            Debug::LogError(e.what());
        }
    }

    const T& GetValue() const { return m_FieldValue; }
    void SetValue(T value) {
        m_FieldValue = std::move(value);
        m_IsDirty = true;
    }
    bool IsDirty() const { return m_IsDirty; }
    const std::string& FieldName() const { return m_FieldName; }
    MergeMethod GetMergeMethod() const { return m_MergeMethod; }

    // Writes a changed value; flushes the store when saveNow, changed or not.
    void Save(bool saveNow) {
        if (m_IsDirty) {
            engine::PlayerPrefs::SetString(Key(), ValueText());
            m_IsDirty = false;
        }
        if (saveNow) engine::PlayerPrefs::Save();
    }

    // Reads the stored value into memory (a new key stores the default at once).
    const T& Load() {
        const std::string stored = engine::PlayerPrefs::GetString(Key(), c_NullField);
        if (stored == c_NullField) {
            m_IsDirty = true;
            Save(true);
            return m_FieldValue;
        }
        m_FieldValue = PlayerPrefsCodec<T>::Decode(StringExtensions::Debinarise(stored));
        return m_FieldValue;
    }

    static void MigrateValue(const std::string& fieldName, const std::string& newFieldName) {
        PlayerPrefsKeys::MigrateValue(fieldName, newFieldName);
    }

    std::string GetNameForCloud() const override { return Key(); }
    std::string GetValueForCloud() const override { return ValueText(); }
    // Only Replace takes the cloud's value; the dirty flag is left alone.
    void MergeWithCloudValue(const T& cloudSave) {
        if (m_MergeMethod == MergeMethod::Replace) m_FieldValue = cloudSave;
    }
    // The merged value is marked changed and saved at once, so it reaches the store.
    void MergeWithCloudValue(const std::any& cloudSave) override {
        const T* value = std::any_cast<T>(&cloudSave);
        if (!value)
            throw engine::InvalidCastError("[PlayerPrefsField] The cloud value of " + m_FieldName +
                                           " is not of the field's type");
        MergeWithCloudValue(*value);
        m_IsDirty = true;
        Save(true);
    }

protected:
    std::string Key() const { return PlayerPrefsKeys::KeyOf(m_FieldName); }
    std::string ValueText() const { return StringExtensions::Binarise(PlayerPrefsCodec<T>::Encode(m_FieldValue)); }

    std::string m_FieldName;
    T m_FieldValue;
    MergeMethod m_MergeMethod;
    bool m_IsDirty = false;
};

}  // namespace Corvane
