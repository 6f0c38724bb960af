#pragma once
// Formula text to tokens, and tokens to postfix order.
//
// The syntax: numbers of digits and ".", variables "{i}" indexing the arguments, the operators
// + - * / ^ (^ binds tightest and to the right, the others to the left), parentheses, and quoted
// strings, which are dropped. Spaces are ignored; there is no unary minus. Anything else raises
// ExpressionError with the 0-based position of the character in the formula as given.
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Modules/Math/ExpressionTypes.h"

namespace Corvane {

class ShuntingYardAlgorithm {
public:
    // Operator text to operator.
    static const std::map<std::string, ExpressionOperator, std::less<>>& m_Tokens();

    static std::vector<ExpressionToken> Tokenize(std::string_view formula);
    // Numbers and variables in postfix order with their operators; "Mismatched parentheses"
    // (an ExpressionError at the parenthesis) when they do not pair up.
    static std::deque<ExpressionToken> PostFix(std::string_view formula);
    static std::deque<ExpressionToken> PostFix(std::vector<ExpressionToken> tokens);
};

}  // namespace Corvane
