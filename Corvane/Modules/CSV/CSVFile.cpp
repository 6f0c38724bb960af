/*
 * Gives bounds-checked access to a table of cells by index or by header name. The constructors of
 * the header variants build name-to-index maps once from the raw rows, which keep their headers in
 * place. Named lookups turn names into raw indexes and end in the base operator(), so short rows
 * are caught there. Unknown names and bad indexes throw instead of returning an empty cell.
 */
#include "Corvane/Modules/CSV/CSVFile.h"

#include <stdexcept>

#include "engine/compat/Errors.h"

namespace Corvane {

namespace {

// The map is keyed by std::string, so the view is copied for the search.
int Lookup(const std::unordered_map<std::string, int>& map, std::string_view name) {
    const auto it = map.find(std::string(name));
    if (it == map.end())
        throw engine::KeyNotFoundError("The given key '" + std::string(name) + "' was not present in the dictionary.");
    return it->second;
}

// emplace leaves an existing entry alone and reports false, which makes a repeated line name an
// error.
void AddLine(std::unordered_map<std::string, int>& lines, const std::string& name, int row) {
    if (!lines.emplace(name, row).second)
        throw engine::ArgumentError("An item with the same key has already been added. Key: " + name);
}

// Must run before a constructor touches row 0, since plain indexing into an empty vector is
// undefined.
void NeedHeaderRow(const std::vector<CSVFile::Row>& rows) {
    if (rows.empty()) throw std::out_of_range("CSV table without rows has no header row");
}

}  // namespace

const CSVFile::Row& CSVFile::RawRow(int lineIndex) const {
    if (lineIndex < 0 || lineIndex >= static_cast<int>(m_RawValues.size()))
        throw std::out_of_range("CSV line " + std::to_string(lineIndex) + " is outside a table of " +
                                std::to_string(m_RawValues.size()) + " rows");
    return m_RawValues[static_cast<std::size_t>(lineIndex)];
}

// The column is checked against this row's own width, as rows may differ in length.
const CSVEntry& CSVFile::operator()(int lineIndex, int columnIndex) const {
    const Row& row = RawRow(lineIndex);
    if (columnIndex < 0 || columnIndex >= static_cast<int>(row.size()))
        throw std::out_of_range("CSV column " + std::to_string(columnIndex) + " is outside a row of " +
                                std::to_string(row.size()) + " cells");
    return row[static_cast<std::size_t>(columnIndex)];
}

// Counts the cells of the first row only, headers included; an empty table throws.
int CSVFile::ColumnCount() const { return static_cast<int>(RawRow(0).size()); }

// ---- column headers ----

CSVFileWithColumnHeaders::CSVFileWithColumnHeaders(std::vector<Row> rawValues) : CSVFile(std::move(rawValues)) {
    NeedHeaderRow(m_RawValues);
    const Row& header = m_RawValues[0];
    // Unlike line names, repeated column names are accepted and the last one wins: for "id;x;id",
    // id maps to 2.
    for (std::size_t j = 0; j < header.size(); ++j) m_columns[header[j].StringValue()] = static_cast<int>(j);
}

int CSVFileWithColumnHeaders::Column(std::string_view name) const { return Lookup(m_columns, name); }

const CSVEntry& CSVFileWithColumnHeaders::operator()(int lineIndex, std::string_view columnName) const {
    const int column = Column(columnName);
    if (lineIndex < 0) throw std::out_of_range("CSV line " + std::to_string(lineIndex) + " is outside the table");
    return CSVFile::operator()(lineIndex + 1, column);
}

std::vector<CSVEntry> CSVFileWithColumnHeaders::GetColumn(std::string_view columnName) const {
    const int column = Column(columnName);
    std::vector<CSVEntry> cells;
    // Starts below the header row, so a table with headers alone gives an empty list.
    for (std::size_t r = 1; r < m_RawValues.size(); ++r)
        cells.push_back(m_RawValues[r][static_cast<std::size_t>(column)]);
    return cells;
}

// Reads the row itself, not the map, which keeps file order and repeated names.
std::vector<std::string> CSVFileWithColumnHeaders::GetColumnHeaders() const {
    std::vector<std::string> names;
    for (const CSVEntry& cell : m_RawValues[0]) names.push_back(cell.StringValue());
    return names;
}

// ---- line headers ----

CSVFileWithLineHeaders::CSVFileWithLineHeaders(std::vector<Row> rawValues) : CSVFile(std::move(rawValues)) {
    NeedHeaderRow(m_RawValues);
    // Row 0 is a normal named line here, so the loop covers it too.
    for (std::size_t r = 0; r < m_RawValues.size(); ++r)
        AddLine(m_lines, m_RawValues[r][0].StringValue(), static_cast<int>(r));
}

const CSVEntry& CSVFileWithLineHeaders::operator()(std::string_view lineName, int columnIndex) const {
    const int row = Lookup(m_lines, lineName);
    // The check precedes the shift past the name cell, which -1 would otherwise reach.
    if (columnIndex < 0) throw std::out_of_range("CSV column " + std::to_string(columnIndex) + " is outside the table");
    return CSVFile::operator()(row, columnIndex + 1);
}

std::vector<std::string> CSVFileWithLineHeaders::GetLineHeaders() const {
    std::vector<std::string> names;
    for (const Row& row : m_RawValues) names.push_back(row[0].StringValue());
    return names;
}

// ---- line and column headers ----

CSVFileWithLineAndColumnHeaders::CSVFileWithLineAndColumnHeaders(std::vector<Row> rawValues)
    : CSVFile(std::move(rawValues)) {
    NeedHeaderRow(m_RawValues);
    const Row& header = m_RawValues[0];
    // Both loops start at 1, leaving the corner cell out of both maps. The stored indexes are raw
    // ones, so the lookup adds no offset: with rows ";hp;mp" and "orc;5;3", orc and mp give row 1,
    // column 2, the cell "3".
    for (std::size_t j = 1; j < header.size(); ++j) m_columns[header[j].StringValue()] = static_cast<int>(j);
    for (std::size_t r = 1; r < m_RawValues.size(); ++r)
        AddLine(m_lines, m_RawValues[r][0].StringValue(), static_cast<int>(r));
}

const CSVEntry& CSVFileWithLineAndColumnHeaders::operator()(std::string_view lineName,
                                                            std::string_view columnName) const {
    const int row = Lookup(m_lines, lineName);
    // The base operator is named explicitly because this class's own operator() hides it.
    return CSVFile::operator()(row, Lookup(m_columns, columnName));
}

std::vector<std::string> CSVFileWithLineAndColumnHeaders::GetLineHeaders() const {
    std::vector<std::string> names;
    for (std::size_t r = 1; r < m_RawValues.size(); ++r) names.push_back(m_RawValues[r][0].StringValue());
    return names;
}

// Skips the corner cell, matching the names that can be looked up.
std::vector<std::string> CSVFileWithLineAndColumnHeaders::GetColumnHeaders() const {
    std::vector<std::string> names;
    for (std::size_t j = 1; j < m_RawValues[0].size(); ++j) names.push_back(m_RawValues[0][j].StringValue());
    return names;
}

}  // namespace Corvane
