/*
 * Runs formulas through ExpressionEvaluator and checks either the value or the position and text
 * of the ExpressionError. One table drives both outcomes through the sign of errorAt, and a
 * separate test looks at the postfix order that ShuntingYardAlgorithm produces. Positions are
 * zero-based and count characters of the formula as written, spaces and quoted text included.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Corvane/Modules/Math/ExpressionEvaluator.h"
#include "Corvane/Modules/Math/MathErrors.h"
#include "Corvane/Modules/Math/ShuntingYardAlgorithm.h"

using namespace Corvane;

namespace {

// Position 0 is a real answer, as for a leading minus, so a negative number has to stand for no
// error.
struct FormulaCase {
    const char* label;
    const char* formula;
    // {n} in the formula reads args[n]; with two arguments {2} is already out of range, and the
    // error points at its opening brace.
    std::vector<float> args;
    float value;            // when errorAt < 0
    int errorAt;            // position the error names, -1 for a value
    const char* errorText;  // a piece of the message
    friend void PrintTo(const FormulaCase& c, std::ostream* os) { *os << c.label << ": " << c.formula; }
};

const float kInf = std::numeric_limits<float>::infinity();

class Formulas : public ::testing::TestWithParam<FormulaCase> {};

// EXPECT_FLOAT_EQ accepts equal infinities, which lets 1/0 go through the same check as finite
// values.
TEST_P(Formulas, EvaluateToTheValueOrNameTheFaultsPosition) {
    const FormulaCase& c = GetParam();
    if (c.errorAt < 0) {
        EXPECT_FLOAT_EQ(ExpressionEvaluator::Evaluate(c.formula, c.args), c.value);
        return;
    }
    try {
        float v = ExpressionEvaluator::Evaluate(c.formula, c.args);
        // Without this line a formula that wrongly evaluates would pass. An exception of another
        // type escapes the catch, and the test framework reports it as a failure.
        ADD_FAILURE() << "evaluated to " << v;
    } catch (const ExpressionError& e) {
        // The position is compared exactly but the message only by a piece, so its wording can
        // change as long as it still names the culprit.
        EXPECT_EQ(e.Position(), c.errorAt) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.errorText), std::string::npos) << e.what();
    }
}

// Spaces vanish even inside numbers and braces, so "1 0" reads as 10 and the spaced formula gives
// 2 * 10 + 1.5 = 21.5, while a tab is an error. Quoted text goes before parentheses are matched,
// so the one in "note (x" needs no partner. In "(2)(3)" the error names the 3 at position 4, the
// operand no operator takes up.
INSTANTIATE_TEST_SUITE_P(ExpressionEvaluator, Formulas,
                         ::testing::Values(FormulaCase{"power_right_assoc", "2^3^2", {}, 512.0f, -1, ""},
                                           FormulaCase{"minus_left_assoc", "8-3-2", {}, 3.0f, -1, ""},
                                           FormulaCase{"divide_left_assoc", "8/4/2", {}, 1.0f, -1, ""},
                                           FormulaCase{"precedence", "2+3*4", {}, 14.0f, -1, ""},
                                           FormulaCase{"power_over_times", "2*3^2", {}, 18.0f, -1, ""},
                                           FormulaCase{"parentheses", "(2+3)*4", {}, 20.0f, -1, ""},
                                           FormulaCase{"variables", "{0}*{1}+1", {2.0f, 5.0f}, 11.0f, -1, ""},
                                           FormulaCase{"spaces", " { 0 } * 1 0 + 1 . 5 ", {2.0f}, 21.5f, -1, ""},
                                           FormulaCase{"decimals", "0.5*.5", {}, 0.25f, -1, ""},
                                           FormulaCase{"quoted_text_dropped", "2\"note (x\"+1", {}, 3.0f, -1, ""},
                                           FormulaCase{"divide_by_zero", "1/0", {}, kInf, -1, ""},
                                           FormulaCase{"unknown_letter", "2x+3", {}, 0, 1, "\"x\""},
                                           FormulaCase{"unknown_after_space", "2 + 3 %", {}, 0, 6, "\"%\""},
                                           FormulaCase{"tab", "2\t+3", {}, 0, 1, "\\x09"},
                                           FormulaCase{"leading_minus", "-2", {}, 0, 0, "\"-\""},
                                           FormulaCase{"two_operators", "2++3", {}, 0, 1, "\"+\""},
                                           FormulaCase{"trailing_operator", "2*", {}, 0, 1, "\"*\""},
                                           FormulaCase{"operands_left_over", "(2)(3)", {}, 0, 4, "without an operator"},
                                           FormulaCase{"open_unclosed", "(1+2", {}, 0, 0, "Mismatched parentheses"},
                                           FormulaCase{"close_unopened", "1+2)", {}, 0, 3, "Mismatched parentheses"},
                                           FormulaCase{"variable_outside_args", "{0}+{2}", {1.0f, 2.0f}, 0, 4, "{2}"},
                                           FormulaCase{"variable_not_whole", "{1.5}", {1.0f, 2.0f}, 0, 0, "{1.5}"},
                                           FormulaCase{
                                               "variable_with_operator", "{1+2}", {1.0f, 2.0f, 3.0f}, 0, 2, "\"+\""},
                                           FormulaCase{"variable_unclosed", "1+{0", {1.0f}, 0, 2, "Unclosed"},
                                           FormulaCase{"variable_empty", "{}", {1.0f}, 0, 0, "without an index"},
                                           FormulaCase{"quote_unclosed", "1+\"ab", {}, 0, 2, "Unclosed quote"},
                                           FormulaCase{"malformed_number", "1.2.3+1", {}, 0, 0, "1.2.3"},
                                           FormulaCase{"empty", "", {}, 0, 0, "Empty"}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

// Dropping the quoted text leaves 1+2*3^{0}^4. As ^ groups to the right, 0 and 4 are combined
// first, so both ^ follow the 4, then come * and +. With left grouping the text would be
// 1230^4^*+.
TEST(ShuntingYardAlgorithm, PostFixOrdersOperatorsByPrecedenceAndDropsStrings) {
    auto postfix = ShuntingYardAlgorithm::PostFix("1+2*\"s\"3^{0}^4");
    std::string text;
    // A variable's raw value is its index without the braces, which is why {0} shows up as a plain
    // 0.
    for (const auto& token : postfix)
        text += token.TokenType == ExpressionTokenType::Operator ? std::string(token.Operator->m_Op) : token.RawValue;
    EXPECT_EQ(text, "12304^^*+");
    // The operator table is keyed by symbol and holds five entries; an operator added to it has to
    // be counted here.
    ASSERT_EQ(ShuntingYardAlgorithm::m_Tokens().size(), 5u);
    EXPECT_EQ(ShuntingYardAlgorithm::m_Tokens().at("^").m_Associativity, ExpresionOperatorAssociativity::Right);
}

}  // namespace
