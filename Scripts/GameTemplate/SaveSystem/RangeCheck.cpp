/*
 * Corrects one out-of-range number in place, counts the correction and logs it; a value already in
 * range returns early and leaves no trace.
 */
#include "Scripts/GameTemplate/SaveSystem/RangeCheck.h"

#include "Corvane/Modules/Core/Debug.h"

namespace Hollowmere::GameTemplate::SaveSystem {

void RangeCheck::Clamp(std::string_view field, std::int32_t& value, std::int32_t lo, std::int32_t hi) {
    // Kept for the warning, since value is overwritten first: -5 in 0 to 100 becomes 0.
    const std::int32_t was = value;
    if (was >= lo && was <= hi) return;
    value = was < lo ? lo : hi;
    ++m_corrections;
    Debug::LogWarning(m_source + ": field '" + std::string(field) + "' holds " + std::to_string(was) + ", outside " +
                      std::to_string(lo) + " to " + std::to_string(hi) + "; it is now " + std::to_string(value));
}

}  // namespace Hollowmere::GameTemplate::SaveSystem
