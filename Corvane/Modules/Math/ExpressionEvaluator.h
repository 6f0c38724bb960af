#pragma once
// Evaluates a formula such as "{0}*{1}+1" with the given arguments ({i} reads args[i]).
// Faults in the formula (see ShuntingYardAlgorithm.h), operands missing or left over, and
// variables outside the arguments raise ExpressionError with the position in the formula.
// Division is plain float division: 1/0 gives +infinity.
#include <span>
#include <string_view>

namespace Corvane {

class ExpressionEvaluator {
public:
    static float Evaluate(std::string_view formula, std::span<const float> args = {});
};

}  // namespace Corvane
