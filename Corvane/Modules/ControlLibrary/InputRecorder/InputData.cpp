/*
 * Converts one recorded touch to its text line and back. Writing rounds floats to seven
 * significant digits, so a value read back can differ slightly from the one recorded. Reading
 * checks all seven numbers before it fills an InputData, so a caller gets a whole record or none.
 */
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputData.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Corvane/Modules/CSV/CSVParser.h"

namespace Corvane {

std::string FormatSequenceNumber(float value) {
    if (value == 0.0f) return "0";  // -0 too
    char buffer[32];
    // For example 540.5 stays "540.5", while 0.00001 becomes "1E-05", which strtod reads back.
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

std::string SerializeInputData(const InputData& d) {
    return FormatSequenceNumber(d.Timestamp) + ";" + std::to_string(d.Id) + ";" + FormatSequenceNumber(d.Position.X) +
           ";" + FormatSequenceNumber(d.Position.Y) + ";" + std::to_string(d.Event) + ";" +
           FormatSequenceNumber(d.Delta.X) + ";" + FormatSequenceNumber(d.Delta.Y) + ";" + (d.OnUI ? "True" : "False");
}

namespace {

// Invariant: strtod reads "." as the decimal point under the "C" locale the program runs in.
bool ReadNumber(const std::string& cell, double& out) {
    if (cell.empty()) {
        out = 0.0;
        return true;
    }
    const char* begin = cell.c_str();
    char* end = nullptr;
    errno = 0;
    out = std::strtod(begin, &end);
    // The whole cell must be consumed, so "12x" fails, and the finite test turns away "inf" and
    // "nan", which strtod accepts.
    return end == begin + cell.size() && errno != ERANGE && std::isfinite(out);
}

bool IsFalse(const std::string& cell) {
    // The length test also keeps the loop below inside the cell.
    if (cell.size() != 5) return false;
    const char* f = "false";
    for (std::size_t i = 0; i < 5; ++i)
        if (std::tolower(static_cast<unsigned char>(cell[i])) != f[i]) return false;
    return true;
}

}  // namespace

std::optional<InputData> ParseInputData(std::string_view line) {
    const auto rows = CSVParser::RawParseCSVString(line);
    if (rows.size() != 1 || rows[0].size() != 8) return std::nullopt;
    double n[7];
    for (int i = 0; i < 7; ++i)
        if (!ReadNumber(rows[0][static_cast<std::size_t>(i)].ToString(), n[i])) return std::nullopt;
    // Whole numbers written as "2.0" pass and 2.5 does not. The bound keeps the later cast to int
    // in range.
    if (n[1] != std::trunc(n[1]) || std::fabs(n[1]) > 1e9) return std::nullopt;
    if (n[4] != std::trunc(n[4]) || n[4] < 0 || n[4] > 3) return std::nullopt;
    InputData d;
    d.Timestamp = static_cast<float>(n[0]);
    d.Id = static_cast<int>(n[1]);
    d.Position = {static_cast<float>(n[2]), static_cast<float>(n[3])};
    d.Event = static_cast<int>(n[4]);
    d.Delta = {static_cast<float>(n[5]), static_cast<float>(n[6])};
    // Anything but "false" counts as true, so an empty cell or "0" reads as true.
    d.OnUI = !IsFalse(rows[0][7].ToString());
    return d;
}

}  // namespace Corvane
