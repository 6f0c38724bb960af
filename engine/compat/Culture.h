#pragma once
// The culture record that number formatting and parsing read: separators, group sizes, signs,
// currency and percent patterns, and the texts of NaN and the infinities.
//
// Two records exist. Invariant() is the runtime's invariant culture. Current() stands for the
// device culture; it is fixed (never read from LANG or the locale) and equal to the invariant
// record for numbers: '.' decimal separator, ',' groups of three. It differs only in its
// negative currency pattern ("-$n" instead of "($n)"), so negative money texts read "-5" rather
// than "(5)". Callers always name the record they want.
#include <array>
#include <initializer_list>
#include <string>

namespace engine {

// Digit group sizes from the decimal point leftwards; the last size repeats, 0 ends grouping.
class GroupSizes {
public:
    constexpr GroupSizes() = default;
    GroupSizes(std::initializer_list<int> sizes);
    int Count() const { return m_count; }
    int operator[](int i) const { return m_sizes[static_cast<std::size_t>(i)]; }

private:
    std::array<int, 8> m_sizes{};
    int m_count = 0;
};

struct NumberFormatInfo {
    std::string numberDecimalSeparator = ".";
    std::string numberGroupSeparator = ",";
    GroupSizes numberGroupSizes{3};
    int numberDecimalDigits = 2;
    int numberNegativePattern = 1;  // 0 "(n)", 1 "-n", 2 "- n", 3 "n-", 4 "n -"

    std::string currencySymbol = "\u00A4";
    std::string currencyDecimalSeparator = ".";
    std::string currencyGroupSeparator = ",";
    GroupSizes currencyGroupSizes{3};
    int currencyDecimalDigits = 2;
    int currencyPositivePattern = 0;  // 0 "$n", 1 "n$", 2 "$ n", 3 "n $"
    int currencyNegativePattern = 0;  // 0 "($n)", 1 "-$n", ... 15 "(n $)"

    std::string percentSymbol = "%";
    std::string perMilleSymbol = "\u2030";
    std::string percentDecimalSeparator = ".";
    std::string percentGroupSeparator = ",";
    GroupSizes percentGroupSizes{3};
    int percentDecimalDigits = 2;
    int percentPositivePattern = 0;  // 0 "n %", 1 "n%", 2 "%n", 3 "% n"
    int percentNegativePattern = 0;  // 0 "-n %", 1 "-n%", ... 11 "n- %"

    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";
};

class Culture {
public:
    static const NumberFormatInfo& Invariant();
    static const NumberFormatInfo& Current();
};

}  // namespace engine
