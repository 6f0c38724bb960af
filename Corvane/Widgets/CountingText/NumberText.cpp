/*
 * Builds a pattern from the decimal count and formats with it: a count of 2 gives "0.##".
 */
#include "Corvane/Widgets/CountingText/NumberText.h"

#include <algorithm>

#include "engine/compat/Culture.h"
#include "engine/compat/Number.h"

namespace Corvane::NumberText {

std::string Format(double value, int decimalCount) {
    std::string pattern = "0.";
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // length.
    pattern.append(static_cast<std::size_t>(std::max(decimalCount, 0)), '#');
    return engine::Number::Format(value, pattern, engine::Culture::Current());
}

}  // namespace Corvane::NumberText
