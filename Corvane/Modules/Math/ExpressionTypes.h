/*
 * Plain data passed from the formula parser to the evaluator. A token's type tells which payload
 * counts: RawValue holds the text of a number or variable index, while Operator holds the operator
 * with the function that computes it.
 */
#pragma once
// The pieces of a formula: tokens and the five operators.
#include <optional>
#include <string>
#include <string_view>

namespace Corvane {

enum class ExpressionTokenType {
    Variable = 0,
    Operator = 1,
    Numeral = 2,
    OpenParentheses = 3,
    CloseParentheses = 4,
    String = 5
};

enum class ExpresionOperatorAssociativity { Left = 0, Right = 1 };

using Operation = float (*)(float f1, float f2);

struct ExpressionOperator {
    // A view, not a copy: the text it points to must outlive the operator and each token that
    // holds a copy of it.
    std::string_view m_Op;
    int m_Precedence = 0;
    ExpresionOperatorAssociativity m_Associativity = ExpresionOperatorAssociativity::Left;
    Operation m_Operation = nullptr;
};

struct ExpressionToken {
    ExpressionToken() = default;
    explicit ExpressionToken(ExpressionTokenType type, int position = 0) : TokenType(type), Position(position) {}
    ExpressionToken(ExpressionTokenType type, std::string value, int position = 0)
        : TokenType(type), RawValue(std::move(value)), Position(position) {}
    ExpressionToken(ExpressionTokenType type, const ExpressionOperator& op, int position = 0)
        : TokenType(type), Operator(op), Position(position) {}

    ExpressionTokenType TokenType = ExpressionTokenType::Numeral;
    std::string RawValue = "0";
    // Set by the operator constructor and empty otherwise, so check TokenType before reading it.
    std::optional<ExpressionOperator> Operator;
    // 0-based index of the token's first character in the formula as written.
    int Position = 0;
};

}  // namespace Corvane
