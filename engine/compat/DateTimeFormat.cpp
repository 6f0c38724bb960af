// Date-time to text with the invariant culture's names and patterns.
#include <charconv>

#include "engine/compat/DateTime.h"
#include "engine/compat/Errors.h"
#include "engine/compat/WallClock.h"

namespace engine {
namespace {

// DayOfWeek() cast to int is the index here and in kDayAbbrev, so both tables must keep the same
// order as that enum's values.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbrev[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Indexed with Month() - 1, as is kMonthAbbrev: month 1 reads entry 0.
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbrev[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

[[noreturn]] void BadFormat() { throw FormatError("Input string was not in a correct format."); }

// Pads with zeros on the left up to minDigits but never shortens: 7 with a minimum of 2 gives
// "07", 2024 with a minimum of 2 stays "2024". Callers pass non-negative values, since the zeros
// would go in front of a minus sign. The 24-byte buffer holds the longest 64-bit value, sign
// included.
void AppendDigits(std::string& out, std::int64_t value, int minDigits) {
    char text[24];
    const auto r = std::to_chars(text, text + sizeof text, value);
    const int count = static_cast<int>(r.ptr - text);
    if (count < minDigits) out.append(static_cast<std::size_t>(minDigits - count), '0');
    out.append(text, r.ptr);
}

// Length of the run of equal characters starting at pos, at least 1; pos must lie inside f. For
// "yyyy-MM" at 0 the result is 4.
int RepeatCount(std::string_view f, std::size_t pos) {
    std::size_t n = pos + 1;
    while (n < f.size() && f[n] == f[pos]) ++n;
    return static_cast<int>(n - pos);
}

// An offset of five and a half hours gives "+5" for length 1, "+05" for 2 and "+05:30" for 3 or
// more. The sign is written once and the rest works on the magnitude, so a negative offset can't
// put a second minus before the minutes.
void AppendOffset(std::string& out, std::int64_t offsetTicks, int tokenLen) {
    out.push_back(offsetTicks >= 0 ? '+' : '-');
    const std::int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::kTicksPerMinute;
    if (tokenLen <= 1) {
        AppendDigits(out, minutes / 60, 1);
    } else {
        AppendDigits(out, minutes / 60, 2);
        if (tokenLen >= 3) {
            out.push_back(':');
            AppendDigits(out, minutes % 60, 2);
        }
    }
}

// A quoted literal starting at pos (the quote); '\' escapes inside. Returns the length used.
std::size_t AppendQuoted(std::string& out, std::string_view f, std::size_t pos) {
    const char quote = f[pos];
    std::size_t i = pos + 1;
    while (true) {
        if (i >= f.size())
            throw FormatError(std::string("Cannot find a matching quote character for the character '") + quote + "'.");
        const char c = f[i++];
        if (c == quote) break;
        if (c == '\\') {
            if (i >= f.size()) BadFormat();
            out.push_back(f[i++]);
        } else {
            out.push_back(c);
        }
    }
    // Counts both quotes, since i already stands behind the closing one: 'T' with its quotes
    // returns 3, and the caller skips exactly that much.
    return i - pos;
}

// Scans the pattern left to right. Each case appends its text and leaves in tokenLen how many
// pattern characters it used; the step at the bottom of the loop relies on that. Cases that don't
// set it consume one character.
void FormatCustom(std::string& out, const DateTime& dt, std::string_view f) {
    std::size_t i = 0;
    while (i < f.size()) {
        const char ch = f[i];
        int tokenLen = 1;
        switch (ch) {
            case 'h':
                tokenLen = RepeatCount(f, i);
                // Hours 0 and 12 both show as 12, and 13 shows as 1. The digit minimum is capped
                // at 2 while tokenLen keeps the full run, so "hhhh" prints one two-digit hour and
                // is skipped whole.
                AppendDigits(out, dt.Hour() % 12 == 0 ? 12 : dt.Hour() % 12, tokenLen <= 2 ? tokenLen : 2);
                break;
            case 'H':
                tokenLen = RepeatCount(f, i);
                AppendDigits(out, dt.Hour(), tokenLen <= 2 ? tokenLen : 2);
                break;
            case 'm':
                tokenLen = RepeatCount(f, i);
                AppendDigits(out, dt.Minute(), tokenLen <= 2 ? tokenLen : 2);
                break;
            case 's':
                tokenLen = RepeatCount(f, i);
                AppendDigits(out, dt.Second(), tokenLen <= 2 ? tokenLen : 2);
                break;
            case 'f':
            case 'F': {
                tokenLen = RepeatCount(f, i);
                if (tokenLen > 7) BadFormat();
                // The fraction of a second is handled as seven digits, hence the limit above. The
                // loop cuts it to the requested length without rounding: 1234567 under "fff"
                // becomes 123.
                std::int64_t fraction = dt.Ticks() % TimeSpan::kTicksPerSecond;
                for (int k = tokenLen; k < 7; ++k) fraction /= 10;
                if (ch == 'f') {
                    AppendDigits(out, fraction, tokenLen);
                } else {
                    // 'F' drops trailing zeros, and digits shrinks along with the value so that
                    // leading zeros survive: 0500000 under "FFF" is first cut to 050, then becomes
                    // 5 with two digits, printed "05".
                    int digits = tokenLen;
                    while (digits > 0 && fraction % 10 == 0) {
                        fraction /= 10;
                        --digits;
                    }
                    // With nothing left to print, a '.' just written is taken back, so "ss.FFF" on
                    // a whole second ends after the seconds.
                    if (digits > 0)
                        AppendDigits(out, fraction, digits);
                    else if (!out.empty() && out.back() == '.')
                        out.pop_back();
                }
                break;
            }
            case 't':
                tokenLen = RepeatCount(f, i);
                out.append(dt.Hour() < 12 ? (tokenLen == 1 ? "A" : "AM") : (tokenLen == 1 ? "P" : "PM"));
                break;
            case 'd':
                tokenLen = RepeatCount(f, i);
                if (tokenLen <= 2)
                    AppendDigits(out, dt.Day(), tokenLen);
                else
                    out.append((tokenLen == 3 ? kDayAbbrev : kDayNames)[static_cast<int>(dt.DayOfWeek())]);
                break;
            case 'M':
                tokenLen = RepeatCount(f, i);
                if (tokenLen <= 2)
                    AppendDigits(out, dt.Month(), tokenLen);
                else
                    out.append((tokenLen == 3 ? kMonthAbbrev : kMonthNames)[dt.Month() - 1]);
                break;
            case 'y':
                tokenLen = RepeatCount(f, i);
                // One or two letters print the year within its century; longer runs print the full
                // year padded to the run length, so year 5 under "yyyy" is "0005".
                AppendDigits(out, tokenLen <= 2 ? dt.Year() % 100 : dt.Year(), tokenLen);
                break;
            case 'g':
                tokenLen = RepeatCount(f, i);
                out.append("A.D.");
                break;
            case 'z':
                tokenLen = RepeatCount(f, i);
                // Any kind other than Utc takes the offset read from the wall clock.
                AppendOffset(out, dt.Kind() == DateTimeKind::Utc ? 0 : WallClock::Read().utcOffsetTicks, tokenLen);
                break;
            case 'K':
                // A kind that is neither Local nor Utc adds no text at all.
                if (dt.Kind() == DateTimeKind::Local)
                    AppendOffset(out, WallClock::Read().utcOffsetTicks, 3);
                else if (dt.Kind() == DateTimeKind::Utc)
                    out.push_back('Z');
                break;
            case ':':
            case '/': out.push_back(ch); break;
            case '\'':
            case '"': tokenLen = static_cast<int>(AppendQuoted(out, f, i)); break;
            case '%':
                // The next character alone, read as a custom specifier.
                if (i + 1 >= f.size() || f[i + 1] == '%') BadFormat();
                // The view holds one character that is not '%', so the nested call can't recurse
                // again. A lone quote or backslash after '%' raises a format error there.
                FormatCustom(out, dt, f.substr(i + 1, 1));
                tokenLen = 2;
                break;
            case '\\':
                if (i + 1 >= f.size()) BadFormat();
                out.push_back(f[i + 1]);
                tokenLen = 2;
                break;
            default: out.push_back(ch); break;
        }
        i += static_cast<std::size_t>(tokenLen);
    }
}

// The invariant culture's standard patterns; U and R also convert to UTC first.
std::string_view StandardPattern(char c, DateTime& dt) {
    // The returned views point at string literals and stay valid after the call. dt is changed in
    // place, so the caller must format that same object afterwards.
    switch (c) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M': return "MMMM dd";
        case 'o':
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            if (dt.Kind() == DateTimeKind::Local) dt = dt.ToUniversalTime();
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'U':
            // Marks the converted value as Utc whatever kind the conversion returned.
            dt = DateTime::SpecifyKind(dt.ToUniversalTime(), DateTimeKind::Utc);
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'y':
        case 'Y': return "yyyy MMMM";
        default: BadFormat();
    }
}

}  // namespace

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
    DateTime dt = *this;
    if (format.empty()) format = "G";
    // A single character is always a standard pattern, and an unknown one throws. To use a custom
    // specifier alone, prefix it: on the 5th, "d" gives the whole short date while "%d" gives "5".
    if (format.size() == 1) format = StandardPattern(format[0], dt);
    std::string out;
    FormatCustom(out, dt, format);
    return out;
}

}  // namespace engine
