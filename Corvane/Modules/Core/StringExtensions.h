#pragma once
// Culture-independent parsing (with a percent form), a lenient bool, version numbers, Base64
// of the binary object format, UTF-8 bytes and "U+XXXXX" code-point escapes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/XmlRecord.h"
#include "engine/compat/Decimal.h"
#include "engine/compat/Nrbf.h"

namespace Corvane {

class StringExtensions {
public:
    // "" gives 0; otherwise the invariant parse (FormatError, OverflowError on bad text).
    static int ToInt(std::string_view value);
    // "" gives 0; "50%" gives 0.5; any other text with a "%" raises "Unexpected percentage string".
    static float ToFloat(std::string_view value);
    static double ToDouble(std::string_view value);
    static engine::Decimal ToDecimal(std::string_view value);
    // Only "false", in any letter case, is false.
    static bool ToBool(std::string_view value);
    // "1.2.3" gives 10203, "2.10" 210: each piece times a power of 100; any error gives 0.
    static int ToVersionInt(std::string_view version);

    // Base64 of the value's binary object stream, and back (FormatError for bad Base64,
    // SerializationError for a stream of any other shape).
    static std::string Binarise(const engine::NrbfValue& value);
    static engine::NrbfValue Debinarise(std::string_view text);

    // The record as the XML record writer gives it, and back; a text that holds no such record
    // (not XML, another root, a nil record) gives none.
    template <class T> static std::string XMLSerialize(const T& record) { return engine::XmlRecord::Write(record); }
    template <class T> static std::optional<T> XMLDeserialize(std::string_view text) {
        T record{};
        if (!engine::XmlRecord::Read(text, record)) return std::nullopt;
        return record;
    }

    static std::vector<std::uint8_t> ToBytes(std::string_view text);
    // Invalid UTF-8 becomes U+FFFD.
    static std::string FromBytes(std::span<const std::uint8_t> bytes);

    // Replaces "U+" and exactly five hexadecimal digits (0-9, A-F) with that character. A code
    // point that is no character logs a warning and returns the text unchanged.
    static std::string UTF8ToUTF32(std::string_view text);
};

}  // namespace Corvane
