#pragma once
// Brings the values of a record just read into the ranges the game can use. A record edited by
// hand, written by a broken build or flipped on disk may hold a number the game would overflow
// on or index past a list with; each such value is set to the nearest one in range, with one
// warning that names the record, the field and both values, and nothing else changes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Hollowmere::GameTemplate::SaveSystem {

class RangeCheck {
public:
    // `source` names the record in the warnings: "[SaveSystem] SAVE".
    explicit RangeCheck(std::string source) : m_source(std::move(source)) {}

    // Keeps `value` within [lo, hi] (lo <= hi).
    void Clamp(std::string_view field, std::int32_t& value, std::int32_t lo, std::int32_t hi);

    std::size_t corrections() const { return m_corrections; }
    const std::string& source() const { return m_source; }

private:
    std::string m_source;
    std::size_t m_corrections = 0;
};

}  // namespace Hollowmere::GameTemplate::SaveSystem
