// Number to text: the runtime's standard and custom numeric formats over the digit buffer.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

#include "engine/compat/Errors.h"
#include "engine/compat/Number.h"
#include "engine/compat/detail/NumberBuffer.h"

namespace engine {
namespace {

using detail::NumberBuffer;
using detail::NumberKind;
using detail::NumberSpecial;

// Significant digits taken from a float or double by default. The round-trip counts, 9 and 17, are
// enough to tell any two different values of the type apart.
constexpr int kFloatPrecision = 7;
constexpr int kDoublePrecision = 15;
constexpr int kFloatRoundTrip = 9;
constexpr int kDoubleRoundTrip = 17;

// In these tables '#' stands for the digits, '-' for the culture's negative sign, and '$' or '%'
// for the symbol. The culture's pattern number is the index, so the order of entries must not
// change.
constexpr const char* kPosCurrency[] = {"$#", "#$", "$ #", "# $"};
constexpr const char* kNegCurrency[] = {"($#)", "-$#",  "$-#",  "$#-",  "(#$)", "-#$",  "#-$",   "#$-",
                                        "-# $", "-$ #", "# $-", "$ #-", "$ -#", "#- $", "($ #)", "(# $)"};
constexpr const char* kPosPercent[] = {"# %", "#%", "%#", "% #"};
constexpr const char* kNegPercent[] = {"-# %", "-#%",  "-%#",  "%-#",  "%#-",  "#-%",
                                       "#%-",  "-% #", "# %-", "% #-", "% -#", "#- %"};
constexpr const char* kNegNumber[] = {"(#)", "-#", "- #", "#-", "# -"};

constexpr std::string_view kPerMille = "\u2030";

// More than the integer digits of any value: a double's 309 plus the percent scale.
constexpr int kMaxIntegerDigits = 400;

[[noreturn]] void BadFormat() { throw FormatError("Format specifier was invalid."); }

// The index comes from culture settings, so it is checked on use. The negative test must come
// first, before the cast to an unsigned type.
template <std::size_t N> const char* Pattern(const char* const (&table)[N], int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        throw ArgumentOutOfRangeError("Valid values are between 0 and " + std::to_string(N - 1) + ", inclusive.");
    return table[index];
}

// Reading past the end gives '\0', which lets the exponent checks look one or two characters ahead
// without testing the length.
char At(std::string_view s, std::size_t i) { return i < s.size() ? s[i] : '\0'; }

// A letter with at most two digits is a standard format; anything else is a custom pattern
// (returned as 0). The empty format is "G".
char ParseFormatSpecifier(std::string_view format, int& digits) {
    // -1 means that no precision was given, which callers treat differently from an explicit 0.
    digits = -1;
    if (format.empty()) return 'G';
    const char ch = format[0];
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
        std::size_t i = 1;
        int n = -1;
        if (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            n = format[i++] - '0';
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
                n = n * 10 + format[i++] - '0';
                // Stops once the number has two significant digits, so the precision is at most
                // 99. "F12" gives 12, while "F123" leaves a character over and becomes a custom
                // pattern. Leading zeros do not count: "F005" gives 5.
                if (n >= 10) break;
            }
        }
        if (i >= format.size()) {
            digits = n;
            return ch;
        }
    }
    return 0;
}

// The buffer holds bare digits, and scale says how many of them stand before the decimal point:
// 1234.5 is "12345" with scale 4. Positions beyond the stored digits print as '0'. The caller must
// have rounded already, because digits past maxDigits are simply not printed.
void FormatFixed(std::string& out, const NumberBuffer& number, int maxDigits, const GroupSizes* groups,
                 std::string_view decimalSep, std::string_view groupSep) {
    int digPos = number.scale;
    const char* dig = number.digits;
    if (digPos > 0) {
        if (groups != nullptr && groups->Count() > 0 && (*groups)[0] > 0) {
            // Group lengths from the decimal point leftwards; what is left leads.
            const int digLength = static_cast<int>(std::strlen(dig));
            // The number of stored digits that belong to the integer part; the remaining integer
            // places are filled with zeros.
            const int digStart = std::min(digPos, digLength);
            std::array<int, kMaxIntegerDigits> lengths;
            int count = 0, index = 0, size = (*groups)[0], leading = digPos;
            // Sizes are collected from the point leftwards and written in reverse. With groups of
            // 3 and seven integer digits, two groups are stored and one digit leads, as in
            // 1,234,567. The strict comparison keeps six digits from starting with a separator.
            while (size > 0 && leading > size && count < kMaxIntegerDigits) {
                lengths[static_cast<std::size_t>(count++)] = size;
                leading -= size;
                // The last size repeats for the digits further left. A size of 0 ends the
                // grouping, so sizes {3, 0} print 1234567 as 1234,567.
                if (index < groups->Count() - 1) size = (*groups)[++index];
            }
            int i = 0;
            auto put = [&](int n) {
                for (; n > 0; --n, ++i) out.push_back(i < digStart ? dig[i] : '0');
            };
            put(leading);
            while (count > 0) {
                out.append(groupSep);
                put(lengths[static_cast<std::size_t>(--count)]);
            }
            dig += digStart;
        } else {
            do {
                out.push_back(*dig != 0 ? *dig++ : '0');
            } while (--digPos > 0);
        }
    } else {
        // A value below 1 still shows one integer zero.
        out.push_back('0');
    }
    if (maxDigits > 0) {
        out.append(decimalSep);
        // A negative scale counts the zeros between the point and the first stored digit. For
        // 0.00123, digits "123" with scale -2, two zeros come first and use up two of the
        // requested decimals.
        if (digPos < 0) {
            const int zeroes = std::min(-digPos, maxDigits);
            out.append(static_cast<std::size_t>(zeroes), '0');
            maxDigits -= zeroes;
        }
        while (maxDigits-- > 0) out.push_back(*dig != 0 ? *dig++ : '0');
    }
}

// The sign comes only from a '-' or parentheses in the pattern; number.sign is not looked at here,
// so the caller has to choose the negative pattern. A symbolChar of 0 never matches, which is how
// N goes without a symbol.
void FormatByPattern(std::string& out, const NumberBuffer& number, int digits, const char* pattern,
                     const GroupSizes& groups, std::string_view decimalSep, std::string_view groupSep,
                     std::string_view symbolText, char symbolChar, const NumberFormatInfo& info) {
    for (const char* p = pattern; *p != 0; ++p) {
        if (*p == '#')
            FormatFixed(out, number, digits, &groups, decimalSep, groupSep);
        else if (*p == '-')
            out.append(info.negativeSign);
        else if (*p == symbolChar)
            out.append(symbolText);
        else
            out.push_back(*p);
    }
}

// minDigits pads with zeros and never cuts: a value of 5 with minDigits 3 and the plus sign
// requested gives E+005.
void FormatExponent(std::string& out, const NumberFormatInfo& info, int value, char expChar, int minDigits,
                    bool positiveSign) {
    out.push_back(expChar);
    if (value < 0) {
        out.append(info.negativeSign);
        value = -value;
    } else if (positiveSign) {
        out.append(info.positiveSign);
    }
    char text[16];
    const auto r = std::to_chars(text, text + sizeof text, value);
    const int count = static_cast<int>(r.ptr - text);
    if (count < minDigits) out.append(static_cast<std::size_t>(minDigits - count), '0');
    out.append(text, r.ptr);
}

// maxDigits counts the digit before the point as well, so a value of 1 leaves out the separator
// and the decimals.
void FormatScientific(std::string& out, const NumberBuffer& number, int maxDigits, const NumberFormatInfo& info,
                      char expChar) {
    const char* dig = number.digits;
    out.push_back(*dig != 0 ? *dig++ : '0');
    if (maxDigits != 1) out.append(info.numberDecimalSeparator);
    while (--maxDigits > 0) out.push_back(*dig != 0 ? *dig++ : '0');
    // One digit stands before the point, so 1234 with scale 4 has exponent 3. Zero has no first
    // digit to measure from and prints exponent 0.
    const int e = number.digits[0] == 0 ? 0 : number.scale - 1;
    FormatExponent(out, info, e, expChar, 3, true);
}

void FormatGeneral(std::string& out, const NumberBuffer& number, int maxDigits, const NumberFormatInfo& info,
                   char expChar, bool suppressScientific) {
    int digPos = number.scale;
    bool scientific = false;
    // Scientific form is used when the integer part needs more than maxDigits places, or when more
    // than three zeros follow the point. 0.000123 has scale -3 and stays fixed, while 0.0000123
    // has scale -4 and prints as 1.23E-05.
    if (!suppressScientific && (digPos > maxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    const char* dig = number.digits;
    if (digPos > 0) {
        do {
            out.push_back(*dig != 0 ? *dig++ : '0');
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    // The second test covers a zero with a scale: no digits are stored, but scale -2 still prints
    // 0.00.
    if (*dig != 0 || digPos < 0) {
        out.append(info.numberDecimalSeparator);
        while (digPos < 0) {
            out.push_back('0');
            ++digPos;
        }
        while (*dig != 0) out.push_back(*dig++);
    }
    // Uses number.scale because digPos was overwritten with 1 to place the point after the first
    // digit.
    if (scientific) FormatExponent(out, info, number.scale - 1, expChar, 2, true);
}

// Rounds the buffer in place, so the caller cannot reuse it for another format. A negative
// precision means the default for the format. In each case the sign is read after rounding, since
// a value that rounds to zero prints without one.
void NumberToString(std::string& out, NumberBuffer& number, char fmt, int digits, const NumberFormatInfo& info) {
    switch (fmt) {
        case 'C':
        case 'c': {
            if (digits < 0) digits = info.currencyDecimalDigits;
            // The second argument counts the digits to keep from the first one: 1234.567 has scale
            // 4, so two decimals keep six digits and give 1234.57.
            detail::RoundNumber(number, number.scale + digits);
            const char* pattern = number.sign ? Pattern(kNegCurrency, info.currencyNegativePattern)
                                              : Pattern(kPosCurrency, info.currencyPositivePattern);
            FormatByPattern(out, number, digits, pattern, info.currencyGroupSizes, info.currencyDecimalSeparator,
                            info.currencyGroupSeparator, info.currencySymbol, '$', info);
            return;
        }
        case 'F':
        case 'f':
            if (digits < 0) digits = info.numberDecimalDigits;
            detail::RoundNumber(number, number.scale + digits);
            if (number.sign) out.append(info.negativeSign);
            FormatFixed(out, number, digits, nullptr, info.numberDecimalSeparator, {});
            return;
        case 'N':
        case 'n': {
            if (digits < 0) digits = info.numberDecimalDigits;
            detail::RoundNumber(number, number.scale + digits);
            const char* pattern = number.sign ? Pattern(kNegNumber, info.numberNegativePattern) : "#";
            FormatByPattern(out, number, digits, pattern, info.numberGroupSizes, info.numberDecimalSeparator,
                            info.numberGroupSeparator, {}, 0, info);
            return;
        }
        case 'E':
        case 'e':
            if (digits < 0) digits = 6;
            // The precision of E counts only the decimals, so one more digit is kept for the place
            // before the point.
            ++digits;
            detail::RoundNumber(number, digits);
            if (number.sign) out.append(info.negativeSign);
            FormatScientific(out, number, digits, info, fmt);
            return;
        case 'G':
        case 'g': {
            const char expChar = fmt == 'G' ? 'E' : 'e';
            // This path skips both rounding and scientific form, so the -1 in digits has no effect
            // in FormatGeneral. An explicit G0 does not come here and uses the buffer's precision
            // below.
            if (digits < 1 && number.kind == NumberKind::Decimal && digits == -1) {
                // A decimal without precision keeps every digit, trailing zeros included.
                if (number.digits[0] != 0 && number.sign) out.append(info.negativeSign);
                FormatGeneral(out, number, digits, info, expChar, true);
                return;
            }
            if (digits < 1) digits = number.precision;
            detail::RoundNumber(number, digits);
            if (number.sign) out.append(info.negativeSign);
            FormatGeneral(out, number, digits, info, expChar, false);
            return;
        }
        case 'P':
        case 'p': {
            if (digits < 0) digits = info.percentDecimalDigits;
            // Moving the point two places multiplies by 100 without touching the digits. It must
            // happen before rounding, so that the decimals are counted on the percentage: 0.12345
            // with P1 keeps three digits and shows 12.3.
            number.scale += 2;
            detail::RoundNumber(number, number.scale + digits);
            const char* pattern = number.sign ? Pattern(kNegPercent, info.percentNegativePattern)
                                              : Pattern(kPosPercent, info.percentPositivePattern);
            FormatByPattern(out, number, digits, pattern, info.percentGroupSizes, info.percentDecimalSeparator,
                            info.percentGroupSeparator, info.percentSymbol, '%', info);
            return;
        }
        // D, X and R end here when the type's own Append has not dealt with them, as with D on a
        // decimal.
        default: BadFormat();
    }
}

// The start of the given section (0 positive, 1 negative, 2 zero) of a custom pattern; a
// missing or empty section gives the first.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (true) {
        if (src >= format.size()) return 0;
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                // Runs past the closing quote. Without one it reaches the end of the pattern, and
                // the first section is used.
                while (src < format.size() && format[src++] != ch) {}
                break;
            case '\\':
                if (src < format.size()) ++src;
                break;
            case ';':
                if (--section != 0) break;
                if (src < format.size() && format[src] != ';') return src;
                return 0;
            default: break;
        }
    }
}

// substr shortens at the end of the pattern, so a partial match there is just unequal. The index
// must not exceed the pattern's length.
bool IsPerMille(std::string_view format, std::size_t i) { return format.substr(i, kPerMille.size()) == kPerMille; }

// Works in two passes over one section. The first counts placeholders and rounds the number to fit
// them, and the second writes the text. Both passes must treat quotes, escapes and exponents
// alike, or the digit positions would drift apart.
void NumberToStringFormat(std::string& out, NumberBuffer& number, std::string_view format,
                          const NumberFormatInfo& info) {
    int digitCount = 0, decimalPos = -1, firstDigit = 0x7FFFFFFF, lastDigit = 0;
    bool scientific = false;
    int thousandPos = -1, thousandCount = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0;
    std::size_t section = FindSection(format, number.digits[0] == 0 ? 2 : number.sign ? 1 : 0);
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scaleAdjust = 0;
        std::size_t src = section;
        while (src < format.size() && format[src] != ';') {
            const char ch = format[src++];
            switch (ch) {
                case '#': ++digitCount; break;
                case '0':
                    // firstDigit counts the placeholders before the first '0', lastDigit those up
                    // to and including the last '0'. For "#,##0.00" they are 3 and 6, with
                    // decimalPos 4.
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma matters only after a placeholder and before the point. Commas at the
                    // same position are counted together. When a new position turns up, the
                    // earlier comma stood between placeholders and so asks for grouping.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%': scaleAdjust += 2; break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src++] != ch) {}
                    break;
                case '\\':
                    if (src < format.size()) ++src;
                    break;
                case 'E':
                case 'e':
                    if (At(format, src) == '0' ||
                        ((At(format, src) == '+' || At(format, src) == '-') && At(format, src + 1) == '0')) {
                        // The first increment steps over the sign or the first zero. These zeros
                        // set the width of the exponent and must not be counted as digit
                        // placeholders.
                        while (At(format, ++src) == '0') {}
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(format, src - 1)) {
                        scaleAdjust += 3;
                        // One byte was consumed by the switch, so only the rest of the character
                        // is skipped.
                        src += kPerMille.size() - 1;
                    }
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas directly before the point divide by 1000 each: "0,," lowers the scale by 6
            // and prints 1234567 as 1. In "#,##0," the first comma groups and the last one
            // divides, giving 1,235.
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (number.digits[0] != 0) {
            number.scale += scaleAdjust;
            // The number of digits to keep. Scientific patterns keep one for each placeholder;
            // others keep the integer digits plus the decimal placeholders.
            const int pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
            detail::RoundNumber(number, pos);
            // A value that rounds to nothing moves to the zero section, and that section is
            // scanned afresh: 0.001 with "0.00;-0.00;zero" prints zero. The repeat finds no digits
            // and takes the other branch, so the scale is not adjusted twice and the loop ends.
            if (number.digits[0] == 0) {
                const std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            // Zero prints without a sign, and a decimal zero's scale ("0.00") is dropped.
            number.sign = false;
            number.scale = 0;
        }
        break;
    }

    // Both become positions relative to the point, positive to its left. "#,##0.00" gives 1 and
    // -2, meaning at least one integer digit and two decimals. A pattern without '0' gives 0 for
    // both and forces no digits.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the place of the next digit, counted down towards the point. A positive adjust
        // is the number of integer digits without a placeholder, and a negative one the number of
        // placeholders before the first stored digit. For 7 with "0000", digPos is 4 and adjust is
        // -3.
        digPos = number.scale > decimalPos ? number.scale : decimalPos;
        adjust = number.scale - decimalPos;
    }

    std::vector<int> sepPositions;
    if (thousandSeps && !info.numberGroupSeparator.empty()) {
        const GroupSizes& groups = info.numberGroupSizes;
        int groupIndex = 0;
        int groupTotal = groups.Count() > 0 ? groups[0] : 0;
        int groupSize = groupTotal;
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        // Forced zeros count as digits here, so a pattern such as "0,000,000" also gets separators
        // among its leading zeros.
        const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        while (numDigits > groupTotal) {
            // A group size of 0 ends the grouping; without this test the total would stop growing
            // and the loop would never finish.
            if (groupSize == 0) break;
            sepPositions.push_back(groupTotal);
            if (groupIndex < groups.Count() - 1) {
                ++groupIndex;
                groupSize = groups[groupIndex];
            }
            groupTotal += groupSize;
        }
    }
    // Positions were stored from the point outwards, but the text is written from the left, so
    // they are used from the back.
    int sepIndex = static_cast<int>(sepPositions.size()) - 1;
    auto maybeGroupSeparator = [&] {
        if (thousandSeps && digPos > 1 && sepIndex >= 0 &&
            digPos == sepPositions[static_cast<std::size_t>(sepIndex)] + 1) {
            out.append(info.numberGroupSeparator);
            --sepIndex;
        }
    };

    // A negative value with its own section gets no automatic sign, since the pattern supplies the
    // marking: -5 with "0;(0)" prints (5).
    if (number.sign && section == 0) out.append(info.negativeSign);

    bool decimalWritten = false;
    const char* dig = number.digits;
    std::size_t src = section;
    while (src < format.size() && format[src] != ';') {
        char ch = format[src++];
        // Integer digits beyond the placeholders are all written ahead of the first one, so no
        // leading digits are lost: 1234 with "00" prints in full. The '.' is included for patterns
        // such as ".00", which have no integer placeholder.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                out.push_back(*dig != 0 ? *dig++ : '0');
                maybeGroupSeparator();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                if (adjust < 0) {
                    ++adjust;
                    // No stored digit belongs to this place yet. A '0' is written from the first
                    // forced place onwards and after the point, while an earlier '#' writes
                    // nothing. So 0.05 with "#.##" prints .05.
                    ch = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the stored digits run out, zeros go on only as far as the last '0' of
                    // the pattern. With "0.0#" the value 1 prints 1.0, not 1.00.
                    ch = *dig != 0 ? *dig++ : digPos > lastDigit ? '0' : '\0';
                }
                if (ch != 0) {
                    out.push_back(ch);
                    maybeGroupSeparator();
                }
                // The place is used up even when nothing was written, which keeps later digits and
                // separators aligned.
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The separator is written only if a decimal will follow, either forced by a '0'
                // or still stored. So 1 with "0.##" prints 1 without a trailing point.
                if (lastDigit < 0 || (decimalPos < digitCount && *dig != 0)) {
                    out.append(info.numberDecimalSeparator);
                    decimalWritten = true;
                }
                break;
            case '%': out.append(info.percentSymbol); break;
            // Commas were already turned into grouping or scaling by the scan and print nothing
            // themselves.
            case ',': break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) out.push_back(format[src++]);
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out.push_back(format[src++]);
                break;
            case 'E':
            case 'e': {
                bool positiveSign = false;
                int minDigits = 0;
                if (scientific) {
                    if (At(format, src) == '0') {
                        ++minDigits;
                    } else if (At(format, src) == '+' && At(format, src + 1) == '0') {
                        positiveSign = true;
                    } else if (At(format, src) == '-' && At(format, src + 1) == '0') {
                    } else {
                        // An E without zeros after it is plain text, even in a pattern that has a
                        // real exponent elsewhere.
                        out.push_back(ch);
                        break;
                    }
                    while (At(format, ++src) == '0') ++minDigits;
                    if (minDigits > 10) minDigits = 10;
                    // The exponent allows for the integer placeholders. With "0.0E+00" the value
                    // 1234 is rounded to digits "12" with scale 4, and one placeholder leaves
                    // exponent 3, so 1.2E+03 is printed.
                    const int exp = number.digits[0] == 0 ? 0 : number.scale - decimalPos;
                    FormatExponent(out, info, exp, ch, minDigits, positiveSign);
                    // Only the first exponent is filled in; a later one is copied as literal text
                    // by the branch below.
                    scientific = false;
                } else {
                    out.push_back(ch);
                    if (At(format, src) == '+' || At(format, src) == '-') out.push_back(format[src++]);
                    while (At(format, src) == '0') out.push_back(format[src++]);
                }
                break;
            }
            default:
                if (IsPerMille(format, src - 1)) {
                    out.append(info.perMilleSymbol);
                    src += kPerMille.size() - 1;
                } else {
                    out.push_back(ch);
                }
                break;
        }
    }
}

// Returns true when the text is complete. Callers must stop then, and must ask before formatting
// digits, so that NaN and the infinities print their symbol even with a format that is otherwise
// rejected.
bool AppendSpecial(std::string& out, const NumberBuffer& number, const NumberFormatInfo& info) {
    if (number.special == NumberSpecial::NaN) {
        out.append(info.nanSymbol);
        return true;
    }
    if (number.special == NumberSpecial::Infinity) {
        out.append(number.sign ? info.negativeInfinitySymbol : info.positiveInfinitySymbol);
        return true;
    }
    return false;
}

void AppendFloating(std::string& out, double value, bool isFloat, std::string_view format,
                    const NumberFormatInfo& info) {
    int digits = 0;
    const char fmt = ParseFormatSpecifier(format, digits);
    int precision = isFloat ? kFloatPrecision : kDoublePrecision;
    NumberBuffer number;
    switch (fmt) {
        case 'R':
        case 'r': {
            // The shortest of the usual precision and the round-trip one that reads back equal.
            detail::DoubleToNumber(value, precision, number);
            if (AppendSpecial(out, number, info)) return;
            const double test = detail::NumberToDouble(number);
            // The digits are read back as a double, so a float is compared after narrowing.
            // Comparing as doubles would call many short float texts unequal and print all nine
            // digits.
            const bool same = isFloat ? static_cast<float>(test) == static_cast<float>(value) : test == value;
            if (!same) detail::DoubleToNumber(value, isFloat ? kFloatRoundTrip : kDoubleRoundTrip, number);
            // Passing the buffer's own precision to G replaces any precision written after R,
            // which is therefore ignored.
            NumberToString(out, number, 'G', number.precision, info);
            return;
        }
        case 'E':
        case 'e':
            // E shows one digit more than its precision, hence the minus one: E14 on a double
            // still fits in 15 digits, while E15 needs 16 and switches to 17.
            if (digits > precision - 1) precision = isFloat ? kFloatRoundTrip : kDoubleRoundTrip;
            break;
        case 'G':
        case 'g':
            if (digits > precision) precision = isFloat ? kFloatRoundTrip : kDoubleRoundTrip;
            break;
        default: break;
    }
    detail::DoubleToNumber(value, precision, number);
    if (AppendSpecial(out, number, info)) return;
    if (fmt != 0)
        NumberToString(out, number, fmt, digits, info);
    else
        NumberToStringFormat(out, number, format, info);
}

// Integers: G without precision, D and X are written directly; the rest goes through the buffer.
void AppendInteger(std::string& out, std::uint64_t magnitude, bool negative, int precision, int bits,
                   std::string_view format, const NumberFormatInfo& info) {
    int digits = 0;
    const char fmt = ParseFormatSpecifier(format, digits);
    switch (fmt) {
        case 'G':
        case 'g':
            // Only G with a real precision needs rounding or an exponent, as when 1234 with G2
            // prints 1.2E+03. Plain G and G0 fall through to D and cannot cause padding there,
            // because digits is below 1.
            if (digits >= 1) break;
            [[fallthrough]];
        case 'D':
        case 'd': {
            if (negative) out.append(info.negativeSign);
            char text[24];
            const auto r = std::to_chars(text, text + sizeof text, magnitude);
            const int count = static_cast<int>(r.ptr - text);
            // The width counts digits only: -5 with D3 prints -005, since the sign has been
            // written already.
            if (digits > count) out.append(static_cast<std::size_t>(digits - count), '0');
            out.append(text, r.ptr);
            return;
        }
        case 'X':
        case 'x': {
            // Two's complement at the type's width.
            std::uint64_t bitsValue = negative ? 0u - magnitude : magnitude;
            if (bits == 32) bitsValue &= 0xFFFFFFFFu;
            char text[20];
            auto r = std::to_chars(text, text + sizeof text, bitsValue, 16);
            // to_chars writes hexadecimal letters in lower case, so only X needs the conversion.
            if (fmt == 'X')
                for (char* p = text; p != r.ptr; ++p) *p = static_cast<char>(*p >= 'a' ? *p - 'a' + 'A' : *p);
            const int count = static_cast<int>(r.ptr - text);
            if (digits > count) out.append(static_cast<std::size_t>(digits - count), '0');
            out.append(text, r.ptr);
            return;
        }
        default: break;
    }
    NumberBuffer number;
    detail::UInt64ToNumber(magnitude, precision, number, negative);
    if (fmt != 0)
        NumberToString(out, number, fmt, digits, info);
    else
        NumberToStringFormat(out, number, format, info);
}

// Negates after the conversion to unsigned, so the smallest value works too: its magnitude, 2 to
// the power 63, does not fit in the signed type.
std::uint64_t Magnitude(std::int64_t v) {
    return v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

}  // namespace

// 10 is the most decimal digits a 32-bit value can have, and 32 is the width used for X. The
// 64-bit overloads pass 19 digits for signed and 20 for unsigned values.
void Number::Append(std::string& out, std::int32_t value, std::string_view format, const NumberFormatInfo& info) {
    AppendInteger(out, Magnitude(value), value < 0, 10, 32, format, info);
}
void Number::Append(std::string& out, std::int64_t value, std::string_view format, const NumberFormatInfo& info) {
    AppendInteger(out, Magnitude(value), value < 0, 19, 64, format, info);
}
void Number::Append(std::string& out, std::uint32_t value, std::string_view format, const NumberFormatInfo& info) {
    AppendInteger(out, value, false, 10, 32, format, info);
}
void Number::Append(std::string& out, std::uint64_t value, std::string_view format, const NumberFormatInfo& info) {
    AppendInteger(out, value, false, 20, 64, format, info);
}
void Number::Append(std::string& out, float value, std::string_view format, const NumberFormatInfo& info) {
    // Widening a float to double is exact. The flag keeps the float's smaller digit counts in use,
    // so 0.1f does not show the extra digits of its double form.
    AppendFloating(out, static_cast<double>(value), true, format, info);
}
void Number::Append(std::string& out, double value, std::string_view format, const NumberFormatInfo& info) {
    AppendFloating(out, value, false, format, info);
}
void Number::Append(std::string& out, const Decimal& value, std::string_view format, const NumberFormatInfo& info) {
    int digits = 0;
    const char fmt = ParseFormatSpecifier(format, digits);
    NumberBuffer number;
    // A decimal has no NaN or infinity, so this path skips the AppendSpecial test that the
    // floating types need.
    detail::DecimalToNumber(value, number);
    if (fmt != 0)
        NumberToString(out, number, fmt, digits, info);
    else
        NumberToStringFormat(out, number, format, info);
}

// Each Format overload appends to an empty string, so its text is always the same as that of the
// Append for the same type.
std::string Number::Format(std::int32_t value, std::string_view format, const NumberFormatInfo& info) {
    std::string s;
    Append(s, value, format, info);
    return s;
}
std::string Number::Format(std::int64_t value, std::string_view format, const NumberFormatInfo& info) {
    std::string s;
    Append(s, value, format, info);
    return s;
}
std::string Number::Format(std::uint32_t value, std::string_view format, const NumberFormatInfo& info) {
    std::string s;
    Append(s, value, format, info);
    return s;
}
std::string Number::Format(std::uint64_t value, std::string_view format, const NumberFormatInfo& info) {
    std::string s;
    Append(s, value, format, info);
    return s;
}
std::string Number::Format(float value, std::string_view format, const NumberFormatInfo& info) {
    std::string s;
    Append(s, value, format, info);
    return s;
}
std::string Number::Format(double value, std::string_view format, const NumberFormatInfo& info) {
    std::string s;
    Append(s, value, format, info);
    return s;
}
std::string Number::Format(const Decimal& value, std::string_view format, const NumberFormatInfo& info) {
    std::string s;
    Append(s, value, format, info);
    return s;
}

}  // namespace engine
