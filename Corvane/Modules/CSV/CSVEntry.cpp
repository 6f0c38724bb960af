/*
 * Hands the stored text to StringExtensions on each call and keeps no result, so repeated reads
 * parse again; callers that need a value often should hold on to it.
 */
#include "Corvane/Modules/CSV/CSVEntry.h"

#include "Corvane/Modules/Core/StringExtensions.h"

namespace Corvane {

int CSVEntry::IntValue() const { return StringExtensions::ToInt(m_stringValue); }
float CSVEntry::FloatValue() const { return StringExtensions::ToFloat(m_stringValue); }
double CSVEntry::DoubleValue() const { return StringExtensions::ToDouble(m_stringValue); }
engine::Decimal CSVEntry::DecimalValue() const { return StringExtensions::ToDecimal(m_stringValue); }
bool CSVEntry::BoolValue() const { return StringExtensions::ToBool(m_stringValue); }

}  // namespace Corvane
