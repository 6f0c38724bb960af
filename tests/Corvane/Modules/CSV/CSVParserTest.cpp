/*
 * Checks the CSV parser from raw text up to files on disk. A parameterised suite feeds strings to
 * the raw parser and compares either the resulting cells or the exact error message. The remaining
 * tests load text assets through the header-aware views, where names and indices address the same
 * table differently, and then real files in two encodings written to a temporary directory.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Corvane/Modules/CSV/CSVParser.h"
#include "engine/assets/TextAsset.h"
#include "engine/compat/Errors.h"

using Corvane::CSVFile;
using Corvane::CSVParser;

namespace {

// Copies the cells into plain strings so that a whole table can be compared with one ==, and a
// failure prints readable text.
std::vector<std::vector<std::string>> Texts(const CSVFile& file) {
    std::vector<std::vector<std::string>> out;
    for (const auto& row : file.rawValues()) {
        out.emplace_back();
        for (const auto& cell : row) out.back().push_back(cell.StringValue());
    }
    return out;
}

struct RawCase {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> rows;
    const char* error;  // nullptr: parses
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RawCase.
// Without it a failing case is printed as raw bytes.
void PrintTo(const RawCase& c, std::ostream* os) { *os << c.name; }

class CSVRawParse : public ::testing::TestWithParam<RawCase> {};

}  // namespace

TEST_P(CSVRawParse, SplitsTrimsAndChecksTheWidth) {
    const RawCase& c = GetParam();
    // For an error case the rows member is ignored and the message has to match in full, line
    // number and widths included.
    if (c.error) {
        try {
            CSVParser::RawParseCSVString(c.text);
            FAIL() << "no error";
        } catch (const engine::FormatError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        return;
    }
    EXPECT_EQ(Texts(CSVFile(CSVParser::RawParseCSVString(c.text))), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CSVRawParse,
    ::testing::Values(RawCase{"CrLfAndABlankLine", "a;b\r\n\r\nc;d\r\n", {{"a", "b"}, {"c", "d"}}, nullptr},
                      RawCase{"WidthErrorCountsBlankLines",
                              "a;b\n\nc",
                              {},
                              "Line 3 has an inconsistent number of arguments (expected 2 got 1)"},
                      RawCase{"InnerSpacesAndATrailingSeparator", "x; y ;", {{"x", " y ", ""}}, nullptr},
                      RawCase{"OuterWhiteSpaceOfTheRuntimeSet",
                              "\t a;b \xC2\xA0\n\xE3\x80\x80"
                              "c;d\xE2\x80\xA8",
                              {{"a", "b"}, {"c", "d"}},
                              nullptr},
                      RawCase{"AByteOrderMarkIsDropped", "\xEF\xBB\xBFid;ENG\n", {{"id", "ENG"}}, nullptr},
                      RawCase{"NothingButWhiteSpace", " \r\n\t\n", {}, nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CSVParser, TheLineAndColumnViewOfALocalisationTable) {
    engine::TextAsset asset("Localization", "id;ENG;FRA\nHELLO;Hello;Bonjour\nBYE;Bye;Salut\n");
    auto table = CSVParser::ParseCSVFileWithLineAndColumnHeaders(asset);
    EXPECT_EQ(table.LineCount(), 2);
    EXPECT_EQ(table.ColumnCount(), 2);
    EXPECT_EQ(table.GetLineHeaders(), (std::vector<std::string>{"HELLO", "BYE"}));
    EXPECT_EQ(table.GetColumnHeaders(), (std::vector<std::string>{"ENG", "FRA"}));
    EXPECT_EQ(table("HELLO", "FRA").StringValue(), "Bonjour");
    EXPECT_EQ(table(0, 1).StringValue(), "ENG");  // the raw indexer still sees the headers
    EXPECT_THROW(table("HELLO", "GER"), engine::KeyNotFoundError);
    EXPECT_THROW(table("NOPE", "ENG"), engine::KeyNotFoundError);
    EXPECT_THROW(table(5, 0), std::out_of_range);

    auto columns = CSVParser::ParseCSVFileWithColumnHeaders(asset);
    EXPECT_EQ(columns.LineCount(), 2);
    EXPECT_EQ(columns.ColumnCount(), 3);
    // Indices start below the header row: 1 is the BYE line, not HELLO.
    EXPECT_EQ(columns(1, "ENG").StringValue(), "Bye");
    EXPECT_EQ(columns.GetColumn("id").size(), 2u);

    auto lines = CSVParser::ParseCSVFileWithLineHeaders(asset);
    EXPECT_EQ(lines.LineCount(), 3);
    EXPECT_EQ(lines.ColumnCount(), 2);
    EXPECT_EQ(lines.GetLineHeaders().front(), "id");
    // The header column is not counted either, so 1 is Salut, while the raw row has Bye at that
    // place.
    EXPECT_EQ(lines("BYE", 1).StringValue(), "Salut");
}

// Repeats are treated differently by direction: a repeated line name throws and names the culprit,
// while for a repeated column name the last column wins.
TEST(CSVParser, RepeatedNamesAndEmptyTables) {
    engine::TextAsset repeatedLine("t", "id;ENG\nHELLO;a\nHELLO;b\n");
    try {
        CSVParser::ParseCSVFileWithLineAndColumnHeaders(repeatedLine);
        FAIL() << "no error";
    } catch (const engine::ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("HELLO"), std::string::npos);
    }
    EXPECT_THROW(CSVParser::ParseCSVFileWithLineHeaders(repeatedLine), engine::ArgumentError);

    engine::TextAsset repeatedColumn("t", "id;X;X\nA;first;second\n");
    EXPECT_EQ(CSVParser::ParseCSVFileWithLineAndColumnHeaders(repeatedColumn)("A", "X").StringValue(), "second");
    EXPECT_EQ(CSVParser::ParseCSVFileWithColumnHeaders(repeatedColumn)(0, "X").StringValue(), "second");

    engine::TextAsset empty("t", "\n\n");
    CSVFile file = CSVParser::ParseCSVFile(empty);
    EXPECT_EQ(file.LineCount(), 0);
    // With no row there is no width to report, so this throws instead of returning 0.
    EXPECT_THROW(file.ColumnCount(), std::out_of_range);
    EXPECT_THROW(CSVParser::ParseCSVFileWithColumnHeaders(empty), std::out_of_range);
}

TEST(CSVParser, FilesWithAByteOrderMarkAndMissingFiles) {
    // The process id keeps test processes running side by side out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("csv_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "table.csv").string();
    {
        // The inner block closes the stream, which flushes the file before it is parsed.
        std::ofstream out(path, std::ios::binary);
        out << "\xEF\xBB\xBFid;value\nspeed;50%\nflag;False\nzero;0\n";
    }
    CSVFile file = CSVParser::ParseCSVFile(path);
    ASSERT_EQ(file.LineCount(), 4);
    EXPECT_EQ(file(0, 0).StringValue(), "id");
    EXPECT_FLOAT_EQ(file(1, 1).FloatValue(), 0.5f);
    EXPECT_FALSE(file(2, 1).BoolValue());
    // Text "0" reads as true although its integer value is 0; "False" above reads as false.
    EXPECT_TRUE(file(3, 1).BoolValue());
    EXPECT_EQ(file(3, 1).IntValue(), 0);

    // UTF-16 with its mark reads the same.
    {
        std::ofstream out(path, std::ios::binary);
        const std::string text = "a;b\n";
        out << "\xFF\xFE";
        // An ASCII character followed by a zero byte is its little-endian UTF-16 form, matching
        // the mark written before.
        for (char ch : text) out << ch << '\0';
    }
    EXPECT_EQ(CSVParser::ParseCSVFile(path)(0, 1).StringValue(), "b");

    // A missing file gives an empty table, not an exception.
    EXPECT_EQ(CSVParser::ParseCSVFile((dir / "missing.csv").string()).LineCount(), 0);
    std::filesystem::remove_all(dir);
}
