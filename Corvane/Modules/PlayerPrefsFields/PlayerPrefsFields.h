#pragma once
// The typed preference fields the services keep their counters, flags and answers in.
#include <cstdint>
#include <string>
#include <type_traits>

#include "Corvane/Modules/PlayerPrefsFields/PlayerPrefsField.h"
#include "engine/compat/Decimal.h"

namespace Corvane {

class BoolPlayerPrefsField : public PlayerPrefsField<bool> {
public:
    BoolPlayerPrefsField(std::string fieldName, bool defaultValue, MergeMethod mergeMethod = MergeMethod::Replace)
        : PlayerPrefsField(std::move(fieldName), defaultValue, mergeMethod) {}
    void ToggleValue() { SetValue(!m_FieldValue); }
};

class IntPlayerPrefsField : public PlayerPrefsField<std::int32_t> {
public:
    IntPlayerPrefsField(std::string fieldName, std::int32_t defaultValue,
                        MergeMethod mergeMethod = MergeMethod::Replace)
        : PlayerPrefsField(std::move(fieldName), defaultValue, mergeMethod) {}
    // Wraps modulo 2^32.
    void AlterValue(std::int32_t diff) {
        SetValue(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(m_FieldValue) + static_cast<std::uint32_t>(diff)));
    }
};

class FloatPlayerPrefsField : public PlayerPrefsField<float> {
public:
    FloatPlayerPrefsField(std::string fieldName, float defaultValue)
        : PlayerPrefsField(std::move(fieldName), defaultValue, MergeMethod::Replace) {}
    void AlterValue(float diff) { SetValue(m_FieldValue + diff); }
};

class DoublePlayerPrefsField : public PlayerPrefsField<double> {
public:
    DoublePlayerPrefsField(std::string fieldName, double defaultValue, MergeMethod mergeMethod = MergeMethod::Replace)
        : PlayerPrefsField(std::move(fieldName), defaultValue, mergeMethod) {}
    void AlterValue(double value) { SetValue(m_FieldValue + value); }
    // A value stored under the name as an int is stored back as a double of the same value;
    // nothing is flushed. A text that holds no int is an error to the caller.
    static void MigrateFromInt(const std::string& fieldName);
};

class DecimalPlayerPrefsField : public PlayerPrefsField<engine::Decimal> {
public:
    DecimalPlayerPrefsField(std::string fieldName, engine::Decimal defaultValue,
                            MergeMethod mergeMethod = MergeMethod::Replace)
        : PlayerPrefsField(std::move(fieldName), defaultValue, mergeMethod) {}
    void AlterValue(const engine::Decimal& value) { SetValue(m_FieldValue + value); }
};

class StringPlayerPrefsField : public PlayerPrefsField<std::string> {
public:
    StringPlayerPrefsField(std::string fieldName, std::string defaultValue,
                           MergeMethod mergeMethod = MergeMethod::Replace)
        : PlayerPrefsField(std::move(fieldName), std::move(defaultValue), mergeMethod) {}
};

// T must be an enumeration: another type does not compile.
template <class T> class EnumPlayerPrefsField : public PlayerPrefsField<T> {
    static_assert(std::is_enum_v<T>, "[EnumPlayerPrefsField] T must be an enumerated type");

public:
    EnumPlayerPrefsField(std::string fieldName, T defaultValue)
        : PlayerPrefsField<T>(std::move(fieldName), defaultValue, PlayerPrefsField<T>::MergeMethod::Replace) {}
};

}  // namespace Corvane
