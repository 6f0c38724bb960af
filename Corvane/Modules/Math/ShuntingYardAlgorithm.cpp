/*
 * Turns formula text into postfix order in two passes. The first scans characters into tokens that
 * remember their position, with a small state for pending digits, braces and quotes; the second
 * reorders them with an operator stack. One operator table supplies the symbols, precedences and
 * functions for both passes. Operands go straight to the output, while operators wait until one
 * that binds no tighter, a closing parenthesis or the end releases them. For example, 1+2*3 comes
 * out as 1 2 3 * +.
 */
#include "Corvane/Modules/Math/ShuntingYardAlgorithm.h"

#include <cmath>

#include "Corvane/Modules/Math/MathErrors.h"

namespace Corvane {

namespace {

float Power(float f1, float f2) { return std::pow(f1, f2); }
float Multiply(float f1, float f2) { return f1 * f2; }
float Divide(float f1, float f2) { return f1 / f2; }
float Add(float f1, float f2) { return f1 + f2; }
float Substract(float f1, float f2) { return f1 - f2; }

// A higher precedence number binds tighter. Lookup compares just the first character of the
// symbol, so each entry needs a distinct one.
constexpr ExpressionOperator kOperators[] = {
    {"^", 4, ExpresionOperatorAssociativity::Right, &Power},
    {"*", 3, ExpresionOperatorAssociativity::Left, &Multiply},
    {"/", 3, ExpresionOperatorAssociativity::Left, &Divide},
    {"+", 2, ExpresionOperatorAssociativity::Left, &Add},
    {"-", 2, ExpresionOperatorAssociativity::Left, &Substract},
};

const ExpressionOperator* FindOperator(char c) {
    for (const auto& op : kOperators)
        if (op.m_Op[0] == c) return &op;
    return nullptr;
}

// Control characters are written as hex so that the error message stays readable: a tab becomes
// "\x09".
std::string Quoted(char c) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
        static const char* hex = "0123456789ABCDEF";
        return std::string("\"\\x") + hex[(c >> 4) & 0xF] + hex[c & 0xF] + "\"";
    }
    return std::string("\"") + c + "\"";
}

std::string At(int position) { return " at position " + std::to_string(position); }

// On equal precedence a left-associative operator releases the one on the stack and a
// right-associative one waits. So 8-3-2 becomes 8 3 - 2 -, but 2^3^2 becomes 2 3 2 ^ ^.
bool ShouldPop(const ExpressionOperator& incoming, const ExpressionOperator& top) {
    if (incoming.m_Associativity == ExpresionOperatorAssociativity::Left)
        return incoming.m_Precedence <= top.m_Precedence;
    return incoming.m_Precedence < top.m_Precedence;
}

}  // namespace

const std::map<std::string, ExpressionOperator, std::less<>>& ShuntingYardAlgorithm::m_Tokens() {
    static const std::map<std::string, ExpressionOperator, std::less<>> tokens = [] {
        std::map<std::string, ExpressionOperator, std::less<>> map;
        for (const auto& op : kOperators) map.emplace(std::string(op.m_Op), op);
        return map;
    }();
    return tokens;
}

std::vector<ExpressionToken> ShuntingYardAlgorithm::Tokenize(std::string_view formula) {
    std::vector<ExpressionToken> tokens;
    // Each token uses up at least one character, so the formula length is an upper bound on the
    // token count.
    tokens.reserve(formula.size());
    std::string number;
    int numberStart = 0;
    bool inBraces = false, inQuotes = false, braceHasNumber = false;
    int braceStart = 0, quoteStart = 0;

    // Ends the pending number, if there is one. Inside braces it becomes a variable placed at the
    // opening brace, elsewhere a numeral placed at its first digit.
    auto flushNumber = [&] {
        if (number.empty()) return;
        if (inBraces) braceHasNumber = true;
        if (inBraces)
            tokens.emplace_back(ExpressionTokenType::Variable, number, braceStart);
        else
            tokens.emplace_back(ExpressionTokenType::Numeral, number, numberStart);
        number.clear();
    };

    for (std::size_t index = 0; index < formula.size(); ++index) {
        const char c = formula[index];
        const int position = static_cast<int>(index);
        // Skipped before the pending number is ended, so a space does not split digits: "1 2"
        // reads as the numeral 12.
        if (c == ' ') continue;
        if (!inQuotes && ((c >= '0' && c <= '9') || c == '.')) {
            if (number.empty()) numberStart = position;
            number += c;
            continue;
        }
        // Must come before the switch: the closing brace clears inBraces, and the digits before it
        // would then be taken for a numeral.
        flushNumber();
        if (c == '"') {
            // The closing quote emits a string token with empty text, placed at the opening quote;
            // PostFix later drops it.
            if (inQuotes)
                tokens.emplace_back(ExpressionTokenType::String, std::string(), quoteStart);
            else
                quoteStart = position;
            inQuotes = !inQuotes;
            continue;
        }
        if (inQuotes) continue;
        // Digits, spaces and quotes have been dealt with by now, so the closing brace is the one
        // character still accepted. A nested opening brace is rejected here too.
        if (inBraces && c != '}')
            throw ExpressionError("Unexpected character " + Quoted(c) + " in a variable" + At(position), position);
        switch (c) {
            case '(': tokens.emplace_back(ExpressionTokenType::OpenParentheses, position); break;
            case ')': tokens.emplace_back(ExpressionTokenType::CloseParentheses, position); break;
            case '{':
                inBraces = true;
                braceHasNumber = false;
                braceStart = position;
                break;
            case '}':
                if (!inBraces) throw ExpressionError("Unexpected character \"}\"" + At(position), position);
                // The flag was set by flushNumber just above, so "{}" fails here and reports the
                // opening brace.
                if (!braceHasNumber) throw ExpressionError("Variable without an index" + At(braceStart), braceStart);
                inBraces = false;
                break;
            default:
                if (const ExpressionOperator* op = FindOperator(c))
                    tokens.emplace_back(ExpressionTokenType::Operator, *op, position);
                else
                    throw ExpressionError("Unexpected character " + Quoted(c) + At(position), position);
        }
    }
    // A formula that ends in a digit still has its last number pending.
    flushNumber();
    if (inQuotes) throw ExpressionError("Unclosed quote" + At(quoteStart), quoteStart);
    if (inBraces) throw ExpressionError("Unclosed variable" + At(braceStart), braceStart);
    return tokens;
}

std::deque<ExpressionToken> ShuntingYardAlgorithm::PostFix(std::string_view formula) {
    return PostFix(Tokenize(formula));
}

// The tokens are taken by value because they are moved one by one into the output or the stack.
std::deque<ExpressionToken> ShuntingYardAlgorithm::PostFix(std::vector<ExpressionToken> tokens) {
    std::deque<ExpressionToken> output;
    std::vector<ExpressionToken> stack;
    for (auto& token : tokens) {
        switch (token.TokenType) {
            case ExpressionTokenType::Variable:
            case ExpressionTokenType::Numeral: output.push_back(std::move(token)); break;
            case ExpressionTokenType::Operator:
                // An opening parenthesis stops this loop, so operators outside a group are not
                // released by those inside it.
                while (!stack.empty() && stack.back().TokenType == ExpressionTokenType::Operator &&
                       ShouldPop(*token.Operator, *stack.back().Operator)) {
                    output.push_back(std::move(stack.back()));
                    stack.pop_back();
                }
                stack.push_back(std::move(token));
                break;
            case ExpressionTokenType::OpenParentheses: stack.push_back(std::move(token)); break;
            case ExpressionTokenType::CloseParentheses:
                while (!stack.empty() && stack.back().TokenType != ExpressionTokenType::OpenParentheses) {
                    output.push_back(std::move(stack.back()));
                    stack.pop_back();
                }
                // Running out of stack means no opening parenthesis was waiting. Otherwise the
                // opening one is on top and is discarded, so parentheses never reach the output.
                if (stack.empty()) throw ExpressionError("Mismatched parentheses", token.Position);
                stack.pop_back();
                break;
            case ExpressionTokenType::String: break;
        }
    }
    // The remaining operators leave in stack order, the latest first. An opening parenthesis still
    // here was never closed.
    while (!stack.empty()) {
        if (stack.back().TokenType == ExpressionTokenType::OpenParentheses)
            throw ExpressionError("Mismatched parentheses", stack.back().Position);
        output.push_back(std::move(stack.back()));
        stack.pop_back();
    }
    return output;
}

}  // namespace Corvane
