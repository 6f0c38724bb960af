/*
 * Turns semicolon text into rows of cells and wraps them in the table type the caller asked for.
 * Each parse goes through RawParseCSVString, which drops the byte-order mark, cuts the text into
 * lines and the lines into fields, and checks that the widths agree. Up to that point the helpers
 * only pass views into the caller's text; characters are copied when a cell is built. Nothing is
 * kept between calls.
 */
#include "Corvane/Modules/CSV/CSVParser.h"

#include <cstdint>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/assets/TextAsset.h"
#include "engine/compat/Errors.h"
#include "engine/platform/FileIO.h"

namespace Corvane {

namespace {

// The runtime's white space: the Unicode White_Space code points.
bool IsWhiteSpace(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Byte length of a white-space code point at the start of s, or 0.
std::size_t LeadingSpace(std::string_view s) {
    if (s.empty()) return 0;
    const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    if (b(0) < 0x80) return IsWhiteSpace(b(0)) ? 1 : 0;
    // The lead byte gives the sequence length. A continuation byte (0x80 to 0xBF) cannot start a
    // character and gives 0, as does a sequence cut off by the end of s.
    std::size_t n = b(0) >= 0xF0 ? 4 : b(0) >= 0xE0 ? 3 : b(0) >= 0xC0 ? 2 : 0;
    if (n == 0 || n > s.size()) return 0;
    // The mask keeps the lead byte's payload bits, and each later byte adds six. For E2 80 83, n
    // is 3 and the mask 0x0F: 0x2, then 0x80, then 0x2003, which is white space.
    std::uint32_t c = b(0) & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b(i) & 0x3F);
    }
    return IsWhiteSpace(c) ? n : 0;
}

// Byte length of a white-space code point at the end of s, or 0.
std::size_t TrailingSpace(std::string_view s) {
    std::size_t start = s.size();
    // Steps back over continuation bytes to the lead byte, at most four bytes in all.
    for (std::size_t back = 0; back < 4 && start > 0; ++back) {
        --start;
        if ((static_cast<std::uint8_t>(s[start]) & 0xC0) != 0x80) break;
    }
    const std::size_t n = s.size() - start;
    // The lengths must match, or a stray byte would be cut along with a space: for 20 80 the walk
    // stops at 20 with n = 2, LeadingSpace gives 1, and nothing is trimmed.
    return n > 0 && LeadingSpace(s.substr(start)) == n ? n : 0;
}

std::string_view TrimEnd(std::string_view s) {
    while (std::size_t n = TrailingSpace(s)) s.remove_suffix(n);
    return s;
}

std::string_view Trim(std::string_view s) {
    while (std::size_t n = LeadingSpace(s)) s.remove_prefix(n);
    return TrimEnd(s);
}

// Gives one part more than there are separators: "a;;b;" becomes "a", "", "b", "", and an empty
// text one empty part. The parts point into s and must not outlive its buffer.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

std::vector<CSVFile::Row> CSVParser::RawParseCSVString(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Only the end is trimmed here; leading blank lines stay, so they still count in the line
    // number of an error.
    text = TrimEnd(text);
    std::vector<CSVFile::Row> rows;
    if (text.empty()) return rows;
    const std::vector<std::string_view> lines = Split(text, LINE_ENDING[0]);
    std::size_t expected = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Trim(lines[i]);
        if (line.empty()) continue;
        const std::vector<std::string_view> fields = Split(line, FIELD_SEPARATOR[0]);
        if (rows.empty()) {
            expected = fields.size();
        } else if (fields.size() != expected) {
            throw engine::FormatError("Line " + std::to_string(i + 1) +
                                      " has an inconsistent number of arguments (expected " + std::to_string(expected) +
                                      " got " + std::to_string(fields.size()) + ")");
        }
        CSVFile::Row row;
        row.reserve(fields.size());
        for (std::string_view field : fields) row.emplace_back(std::string(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

// A missing file gives an empty table silently, an unreadable one also logs. Malformed content is
// different: the FormatError from the parse is not caught here and reaches the caller.
CSVFile CSVParser::ParseCSVFile(const std::string& path) {
    if (!engine::FileIO::FileExists(path)) return CSVFile();
    engine::IoResult<std::string> text = engine::FileIO::ReadAllText(path);
    if (!text) {
        Debug::LogError("[CSVParser] " + text.Error());
        return CSVFile();
    }
    return CSVFile(RawParseCSVString(text.Value()));
}

CSVFile CSVParser::ParseCSVFile(const engine::TextAsset& asset) { return CSVFile(RawParseCSVString(asset.text())); }

CSVFileWithColumnHeaders CSVParser::ParseCSVFileWithColumnHeaders(const engine::TextAsset& asset) {
    return CSVFileWithColumnHeaders(RawParseCSVString(asset.text()));
}

CSVFileWithLineHeaders CSVParser::ParseCSVFileWithLineHeaders(const engine::TextAsset& asset) {
    return CSVFileWithLineHeaders(RawParseCSVString(asset.text()));
}

CSVFileWithLineAndColumnHeaders CSVParser::ParseCSVFileWithLineAndColumnHeaders(const engine::TextAsset& asset) {
    return CSVFileWithLineAndColumnHeaders(RawParseCSVString(asset.text()));
}

}  // namespace Corvane
