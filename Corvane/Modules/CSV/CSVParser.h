#pragma once
// The semicolon table reader. The dialect: one record per line ("\n"; a "\r" before it is
// trimmed away), fields split at every ";" with no quoting, so a trailing ";" gives an empty last
// field and fields keep their inner spaces. Lines are trimmed of white space (the runtime's set)
// at both ends and blank ones skipped; the first kept line fixes the field count.
//
// A line of another width raises engine::FormatError: "Line <n> has an inconsistent number of
// arguments (expected <e> got <g>)", n counting physical lines from 1, blank ones included.
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Modules/CSV/CSVFile.h"

namespace engine {
class TextAsset;
}

namespace Corvane {

class CSVParser {
public:
    static constexpr std::string_view FIELD_SEPARATOR = ";";
    static constexpr std::string_view LINE_ENDING = "\n";

    // A table without rows when no file is at the path; otherwise the whole file (byte-order mark
    // detected and dropped, UTF-8 otherwise). A file that cannot be read is a table without rows
    // too, with the reason logged as an error.
    static CSVFile ParseCSVFile(const std::string& path);
    static CSVFile ParseCSVFile(const engine::TextAsset& asset);
    static CSVFileWithColumnHeaders ParseCSVFileWithColumnHeaders(const engine::TextAsset& asset);
    static CSVFileWithLineHeaders ParseCSVFileWithLineHeaders(const engine::TextAsset& asset);
    static CSVFileWithLineAndColumnHeaders ParseCSVFileWithLineAndColumnHeaders(const engine::TextAsset& asset);

    // The rows of a text in this dialect (a leading byte-order mark is dropped).
    static std::vector<CSVFile::Row> RawParseCSVString(std::string_view text);
};

}  // namespace Corvane
