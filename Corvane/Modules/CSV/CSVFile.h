#pragma once
// A parsed semicolon table: the raw rows of cells, and three views indexed by the header row,
// the header column or both. Every row has the same number of cells. The views index the raw
// rows (nothing is copied), so the raw indexer still sees header rows and columns.
//
// A name that is not in a view is engine::KeyNotFoundError; an index outside the table is
// std::out_of_range (so is ColumnCount of a table without rows).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Corvane/Modules/CSV/CSVEntry.h"

namespace Corvane {

class CSVFile {
public:
    using Row = std::vector<CSVEntry>;

    CSVFile() = default;
    explicit CSVFile(std::vector<Row> rawValues) : m_RawValues(std::move(rawValues)) {}
    virtual ~CSVFile() = default;
    CSVFile(const CSVFile&) = default;
    CSVFile& operator=(const CSVFile&) = default;
    CSVFile(CSVFile&&) = default;
    CSVFile& operator=(CSVFile&&) = default;

    const CSVEntry& operator()(int lineIndex, int columnIndex) const;
    virtual int LineCount() const { return static_cast<int>(m_RawValues.size()); }
    virtual int ColumnCount() const;
    const std::vector<Row>& rawValues() const { return m_RawValues; }

protected:
    const Row& RawRow(int lineIndex) const;
    std::vector<Row> m_RawValues;
};

// Row 0 names the columns; lines are counted from the first row after it.
class CSVFileWithColumnHeaders : public CSVFile {
public:
    using CSVFile::operator();
    explicit CSVFileWithColumnHeaders(std::vector<Row> rawValues);
    const CSVEntry& operator()(int lineIndex, std::string_view columnName) const;
    int LineCount() const override { return static_cast<int>(m_RawValues.size()) - 1; }
    // That column's cell of every data row, in order.
    std::vector<CSVEntry> GetColumn(std::string_view columnName) const;
    std::vector<std::string> GetColumnHeaders() const;

private:
    int Column(std::string_view name) const;
    std::unordered_map<std::string, int> m_columns;  // a repeated name keeps the later column
};

// Each row's first cell names it (row 0 too); columns are counted from the cell after the name.
class CSVFileWithLineHeaders : public CSVFile {
public:
    using CSVFile::operator();
    // A repeated line name is engine::ArgumentError naming it.
    explicit CSVFileWithLineHeaders(std::vector<Row> rawValues);
    const CSVEntry& operator()(std::string_view lineName, int columnIndex) const;
    int ColumnCount() const override { return CSVFile::ColumnCount() - 1; }
    std::vector<std::string> GetLineHeaders() const;

private:
    std::unordered_map<std::string, int> m_lines;
};

// Row 0 names the columns from column 1 on, column 0 names the rows from row 1 on.
class CSVFileWithLineAndColumnHeaders : public CSVFile {
public:
    using CSVFile::operator();
    // A repeated line name is engine::ArgumentError naming it.
    explicit CSVFileWithLineAndColumnHeaders(std::vector<Row> rawValues);
    const CSVEntry& operator()(std::string_view lineName, std::string_view columnName) const;
    int LineCount() const override { return static_cast<int>(m_RawValues.size()) - 1; }
    int ColumnCount() const override { return CSVFile::ColumnCount() - 1; }
    std::vector<std::string> GetLineHeaders() const;
    std::vector<std::string> GetColumnHeaders() const;
    bool HasLine(std::string_view lineName) const { return m_lines.count(std::string(lineName)) != 0; }
    bool HasColumn(std::string_view columnName) const { return m_columns.count(std::string(columnName)) != 0; }

private:
    std::unordered_map<std::string, int> m_lines;
    std::unordered_map<std::string, int> m_columns;
};

}  // namespace Corvane
