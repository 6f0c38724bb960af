#pragma once
// Numbers as labels show them: at most N decimals, trailing zeros dropped, no point for whole
// numbers ("0." followed by N '#'), in the device culture. Halves round away from zero and a
// value that rounds to zero shows as "0".
#include <string>

namespace Corvane::NumberText {

std::string Format(double value, int decimalCount);

}  // namespace Corvane::NumberText
