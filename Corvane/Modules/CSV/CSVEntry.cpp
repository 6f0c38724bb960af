#include "Corvane/Modules/CSV/CSVEntry.h"

#include "Corvane/Modules/Core/StringExtensions.h"

namespace Corvane {

int CSVEntry::IntValue() const { return StringExtensions::ToInt(m_StringValue); }
float CSVEntry::FloatValue() const { return StringExtensions::ToFloat(m_StringValue); }
double CSVEntry::DoubleValue() const { return StringExtensions::ToDouble(m_StringValue); }
engine::Decimal CSVEntry::DecimalValue() const { return StringExtensions::ToDecimal(m_StringValue); }
bool CSVEntry::BoolValue() const { return StringExtensions::ToBool(m_StringValue); }

}  // namespace Corvane
