#pragma once
// One cell of a semicolon table: its text exactly as split from the line, with the invariant
// conversions (an empty text gives 0, a trailing "%" divides by 100, only "false" in any case is
// false).
#include <string>
#include <utility>

#include "engine/compat/Decimal.h"

namespace Corvane {

class CSVEntry {
public:
    CSVEntry() = default;
    explicit CSVEntry(std::string text) : m_stringValue(std::move(text)) {}

    const std::string& StringValue() const { return m_stringValue; }
    int IntValue() const;
    float FloatValue() const;
    double DoubleValue() const;
    engine::Decimal DecimalValue() const;
    bool BoolValue() const;
    const std::string& ToString() const { return m_stringValue; }

    friend bool operator==(const CSVEntry&, const CSVEntry&) = default;

private:
    std::string m_stringValue;
};

}  // namespace Corvane
