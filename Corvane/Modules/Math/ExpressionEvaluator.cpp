/*
 * Computes a formula's value in two stages: ShuntingYardAlgorithm turns the text into postfix
 * tokens, and Evaluate runs them over a stack of operands. Each operand carries its position in
 * the formula, so that a fault found late can still be located.
 */
#include "Corvane/Modules/Math/ExpressionEvaluator.h"

#include <string>
#include <vector>

#include "Corvane/Modules/Core/StringExtensions.h"
#include "Corvane/Modules/Math/MathErrors.h"
#include "Corvane/Modules/Math/ShuntingYardAlgorithm.h"

namespace Corvane {

namespace {

struct Operand {
    float value;
    int position;
};

std::string At(int position) { return " at position " + std::to_string(position); }

// Turns the parser's exception into an ExpressionError, so that callers also learn the position.
float ReadNumber(const ExpressionToken& token) {
    try {
        return StringExtensions::ToFloat(token.RawValue);
    } catch (const engine::Exception&) {
        throw ExpressionError("Malformed number \"" + token.RawValue + "\"" + At(token.Position), token.Position);
    }
}

float ReadVariable(const ExpressionToken& token, std::span<const float> args) {
    int index = -1;
    try {
        index = StringExtensions::ToInt(token.RawValue);
    } catch (const engine::Exception&) {
        throw ExpressionError("Variable {" + token.RawValue + "} is no whole index" + At(token.Position),
                              token.Position);
    }
    // The sign is tested before the cast, which would turn -1 into a huge unsigned value.
    if (index < 0 || static_cast<std::size_t>(index) >= args.size())
        throw ExpressionError("Variable {" + token.RawValue + "} outside the " + std::to_string(args.size()) +
                                  " arguments" + At(token.Position),
                              token.Position);
    return args[static_cast<std::size_t>(index)];
}

}  // namespace

float ExpressionEvaluator::Evaluate(std::string_view formula, std::span<const float> args) {
    std::deque<ExpressionToken> postfix = ShuntingYardAlgorithm::PostFix(formula);
    std::vector<Operand> stack;
    stack.reserve(postfix.size());
    for (const ExpressionToken& token : postfix) {
        switch (token.TokenType) {
            case ExpressionTokenType::Variable: stack.push_back({ReadVariable(token, args), token.Position}); break;
            case ExpressionTokenType::Numeral: stack.push_back({ReadNumber(token), token.Position}); break;
            case ExpressionTokenType::Operator: {
                if (stack.size() < 2)
                    throw ExpressionError(
                        "Operator \"" + std::string(token.Operator->m_Op) + "\" lacks an operand" + At(token.Position),
                        token.Position);
                // The right operand was pushed last, so it is on top; swapping the two would break
                // subtraction and division. The result overwrites the left operand and keeps its
                // position: for the postfix 7 2 -, the 7 becomes 5.
                const Operand right = stack.back();
                stack.pop_back();
                Operand& left = stack.back();
                left.value = token.Operator->m_Operation(left.value, right.value);
                break;
            }
            default: break;
        }
    }
    if (stack.empty()) throw ExpressionError("Empty formula" + At(0), 0);
    // A complete formula folds down to one operand. With more left, stack[1] is the first that no
    // operator joined to the one before it.
    if (stack.size() > 1)
        throw ExpressionError("Operand without an operator" + At(stack[1].position), stack[1].position);
    return stack.back().value;
}

}  // namespace Corvane
