/*
 * Converts text to numbers, flags, version integers, object values and bytes, and back for the
 * last two. The float, double and decimal parsers share one path: empty text returns zero,
 * SplitPercent strips a trailing "%", the invariant culture parses the rest, and a percentage is
 * divided by 100. Parse errors there reach the caller, while ToVersionInt and UTF8ToUTF32 catch
 * them and return a fallback.
 */
#include "Corvane/Modules/Core/StringExtensions.h"

#include <cmath>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/compat/Base64.h"
#include "engine/compat/Culture.h"
#include "engine/compat/Errors.h"
#include "engine/compat/IntegerOps.h"
#include "engine/compat/InvariantCase.h"
#include "engine/compat/Number.h"
#include "engine/compat/Utf.h"

namespace Corvane {
namespace {

// Keeps empty pieces and returns at least one: "a..b" gives "a", "" and "b", and "" gives a single
// "". The pieces are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The part before a single trailing "%", or the text itself when it has no trailing "%".
// Returns true when the text was a percentage.
bool SplitPercent(std::string_view value, std::string_view& number) {
    if (value.empty() || value.back() != '%') {
        number = value;
        return false;
    }
    const auto pieces = Split(value, '%');
    // A single trailing "%" yields exactly two pieces, the second one empty. "5%%" yields three
    // and throws.
    if (pieces.size() != 2 || !pieces[1].empty()) throw engine::FormatError("Unexpected percentage string");
    number = pieces[0];
    return true;
}

// Returns -1 for anything else, lowercase a-f included, which makes the caller treat the text as
// ordinary characters.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int StringExtensions::ToInt(std::string_view value) {
    if (value.empty()) return 0;
    return engine::Number::ParseInt32(value, engine::Culture::Invariant());
}

float StringExtensions::ToFloat(std::string_view value) {
    if (value.empty()) return 0.0f;
    std::string_view number;
    const bool percent = SplitPercent(value, number);
    const float f = engine::Number::ParseSingle(number, engine::Culture::Invariant());
    return percent ? f / 100.0f : f;
}

double StringExtensions::ToDouble(std::string_view value) {
    if (value.empty()) return 0.0;
    std::string_view number;
    const bool percent = SplitPercent(value, number);
    const double d = engine::Number::ParseDouble(number, engine::Culture::Invariant());
    return percent ? d / 100.0 : d;
}

engine::Decimal StringExtensions::ToDecimal(std::string_view value) {
    if (value.empty()) return engine::Decimal();
    std::string_view number;
    const bool percent = SplitPercent(value, number);
    const engine::Decimal d = engine::Number::ParseDecimal(number, engine::Culture::Invariant());
    return percent ? d / engine::Decimal(100) : d;
}

// Empty text, "0" and "no" therefore all give true.
bool StringExtensions::ToBool(std::string_view value) { return engine::InvariantCase::ToLower(value) != "false"; }

// Each piece has two decimal places of room, so a piece of 100 or more spills into the one before:
// "1.100" and "2.0" both give 200. The number of pieces sets the scale as well, "1.2" being 102
// and "1.2.0" 10200, so results compare meaningfully only between versions with equally many
// pieces.
int StringExtensions::ToVersionInt(std::string_view version) {
    if (version.empty()) return 0;
    try {
        const auto pieces = Split(version, '.');
        const int n = static_cast<int>(pieces.size());
        int sum = 0;
        for (int i = 0; i < n; ++i) {
            const int piece =
                engine::Number::ParseInt32(pieces[static_cast<std::size_t>(i)], engine::Culture::Current());
            // The exponent counts down from the left: for "1.2.3" the powers are 10000, 100 and 1.
            const float power = static_cast<float>(std::pow(100.0, static_cast<double>(static_cast<float>(n - 1 - i))));
            sum = engine::unchecked::Add(sum, engine::unchecked::Mul(piece, engine::FloatToInt(power)));
        }
        return sum;
    } catch (const engine::Exception&) {
        // The same value as for empty text or "0", so callers cannot tell a malformed version from
        // those.
        return 0;
    }
}

std::string StringExtensions::Binarise(const engine::NrbfValue& value) {
    return engine::Base64::Encode(engine::Nrbf::Serialize(value));
}

engine::NrbfValue StringExtensions::Debinarise(std::string_view text) {
    return engine::Nrbf::Deserialize(engine::Base64::Decode(text));
}

// Copies the bytes without checking them, so a round trip through FromBytes restores the text
// exactly only when it is valid UTF-8.
std::vector<std::uint8_t> StringExtensions::ToBytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string StringExtensions::FromBytes(std::span<const std::uint8_t> bytes) {
    return engine::Utf::Sanitize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string StringExtensions::UTF8ToUTF32(std::string_view text) {
    try {
        std::string out;
        out.reserve(text.size());
        std::size_t i = 0;
        while (i < text.size()) {
            // The length test comes before the reads: an escape takes seven characters, "U+" and
            // five digits, and a shorter tail is copied as it is.
            if (text[i] == 'U' && i + 7 <= text.size() && text[i + 1] == '+') {
                char32_t code = 0;
                bool hex = true;
                for (std::size_t k = i + 2; k < i + 7; ++k) {
                    const int d = HexDigit(text[k]);
                    if (d < 0) {
                        hex = false;
                        break;
                    }
                    // Five digits reach at most 0xFFFFF, so the sum cannot overflow. "U+1F600"
                    // gives 0x1F600.
                    code = code * 16 + static_cast<char32_t>(d);
                }
                if (hex) {
                    out += engine::Utf::FromCodePoint(code);
                    i += 7;
                    continue;
                }
            }
            // After a failed match only this one character is copied and scanning resumes right
            // behind it, so in "U+12U+1F600" the second escape is still found.
            out.push_back(text[i++]);
        }
        return out;
    } catch (const engine::Exception& e) {
        Debug::LogWarning(std::string("[String Extensions] Exception ") + e.what() +
                          " was raised during UTF32ization, returning original string instead");
        // Replacements already made in out are discarded; one bad code point leaves every escape
        // in the text as it was.
        return std::string(text);
    }
}

}  // namespace Corvane
