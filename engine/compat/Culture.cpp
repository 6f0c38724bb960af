/*
 * Checks and stores digit group sizes, and builds the two shared number format records on first
 * use.
 */
#include "engine/compat/Culture.h"

#include "engine/compat/Errors.h"

namespace engine {

GroupSizes::GroupSizes(std::initializer_list<int> sizes) {
    // Tested before the loop, which would otherwise write past the end of the fixed array.
    if (sizes.size() > m_sizes.size()) throw ArgumentOutOfRangeError("Too many digit group sizes.");
    for (int s : sizes) {
        if (s < 0 || s > 9) throw ArgumentOutOfRangeError("Digit group sizes must be between 0 and 9.");
        m_sizes[static_cast<std::size_t>(m_count++)] = s;
    }
}

const NumberFormatInfo& Culture::Invariant() {
    static const NumberFormatInfo invariant;
    return invariant;
}

const NumberFormatInfo& Culture::Current() {
    // Built once; later calls return a reference to the same record.
    static const NumberFormatInfo current = [] {
        NumberFormatInfo info;
        info.currencyNegativePattern = 1;
        return info;
    }();
    return current;
}

}  // namespace engine
