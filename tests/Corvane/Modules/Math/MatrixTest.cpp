/*
 * Covers the equation solver and the matrix types beneath it, with expected numbers small enough
 * to work out by hand. Solving a linear system rests on Gaussian elimination, so the tests look at
 * the reduced matrix, the pivots and the solution separately. Results that only go through sums
 * and products are often compared as text, which checks shape, values and format together, while
 * results with rounding get a tolerance. Unsupported sizes and mismatched shapes must throw,
 * whereas a singular matrix gives an empty result.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "Corvane/Modules/Math/EquationSolver.h"
#include "Corvane/Modules/Math/MathErrors.h"
#include "Corvane/Modules/Math/Matrix.h"
#include "Corvane/Modules/Math/Matrix2.h"
#include "Corvane/Modules/Math/Matrix3.h"

using namespace Corvane;
using engine::Vector2;
using engine::Vector3;

namespace {

struct QuadraticCase {
    const char* label;
    float a, b, c;
    std::vector<float> roots;
    friend void PrintTo(const QuadraticCase& q, std::ostream* os) { *os << q.label; }
};

class Quadratics : public ::testing::TestWithParam<QuadraticCase> {};

// The order is that of (-b - root) / 2a before (-b + root) / 2a, not ascending: with a = -1 the
// same two roots come out as 2, 1.
TEST_P(Quadratics, GiveTheRealRootsInOrder) {
    const QuadraticCase& q = GetParam();
    // The leftover 99 shows that old content is replaced, also when there is no root to write.
    std::vector<float> roots{99.0f};
    EquationSolver::SolveSecondDegree(q.a, q.b, q.c, roots);
    // Exact comparison works because these discriminants are 1, 0 or -4 and every root is a whole
    // number.
    EXPECT_EQ(roots, q.roots);
}

INSTANTIATE_TEST_SUITE_P(EquationSolver, Quadratics,
                         ::testing::Values(QuadraticCase{"two_roots", 1, -3, 2, {1, 2}},
                                           QuadraticCase{"two_roots_negative_a", -1, 3, -2, {2, 1}},
                                           QuadraticCase{"one_root", 1, 2, 1, {-1}},
                                           QuadraticCase{"no_root", 1, 0, 1, {}}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

// The last column of the augmented matrix is the right-hand side, so the solution has one entry
// fewer than there are columns.
struct SystemCase {
    const char* label;
    Matrix augmented;
    bool solvable;
    std::vector<float> solution;
    friend void PrintTo(const SystemCase& s, std::ostream* os) { *os << s.label; }
};

class LinearSystems : public ::testing::TestWithParam<SystemCase> {};

TEST_P(LinearSystems, SolveWithFreeVariablesAtZero) {
    const SystemCase& s = GetParam();
    Matrix m = s.augmented;
    // Starting from the opposite answer makes a solver that leaves the flag untouched fail.
    bool solvable = !s.solvable;
    std::vector<float> solution;
    EquationSolver::SolveLinearSystem(m, solvable, solution, true);
    EXPECT_EQ(solvable, s.solvable);
    ASSERT_EQ(solution.size(), s.solution.size());
    for (std::size_t i = 0; i < solution.size(); ++i) EXPECT_NEAR(solution[i], s.solution[i], 1e-5f) << i;
    EXPECT_EQ(m.ToString(), s.augmented.ToString()) << "the copy is reduced, not the caller's matrix";
}

// In free_middle_variable the second row gives z = 1, y has no pivot and stays 0, and x = 4 - 1 =
// 3. In pivot_row_below the first row starts with 0, so the rows must be swapped before dividing.
// The inconsistent system reduces to 0 = 1 and still returns a zero for each unknown.
INSTANTIATE_TEST_SUITE_P(
    EquationSolver, LinearSystems,
    ::testing::Values(SystemCase{"unique", Matrix{{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}}, true, {2, 3, -1}},
                      SystemCase{"pivot_row_below", Matrix{{0, 1, 3}, {2, 0, 4}}, true, {2, 3}},
                      SystemCase{"same_equation_twice", Matrix{{1, 1, 2}, {1, 1, 2}}, true, {2, 0}},
                      SystemCase{"free_middle_variable", Matrix{{1, 2, 1, 4}, {0, 0, 1, 1}}, true, {3, 0, 1}},
                      SystemCase{"inconsistent", Matrix{{1, 1, 2}, {1, 1, 3}}, false, {0, 0}},
                      SystemCase{"all_zero", Matrix{{0, 0, 0}, {0, 0, 0}}, true, {0, 0}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// With false as the last argument the caller's matrix is reduced itself: the rows swap, 2y = 4
// becomes y = 2, and the left part ends as the identity.
TEST(EquationSolver, InPlaceReductionAndBadShapes) {
    Matrix m{{0, 2, 4}, {1, 0, 3}};
    bool solvable = false;
    std::vector<float> solution;
    EquationSolver::SolveLinearSystem(m, solvable, solution, false);
    EXPECT_TRUE(solvable);
    EXPECT_EQ(m.ToString(), "Matrix(2,3)\n(1,0,3,)\n(0,1,2,)\n");
    // A single column is all right-hand side and leaves no unknown to solve for.
    Matrix oneColumn(2, 1);
    EXPECT_THROW(EquationSolver::SolveLinearSystem(oneColumn, solvable, solution), std::invalid_argument);
}

// The row starting with 4 moves up and becomes (1, 2, 1.25), which leaves (0, 0, 1.75) below.
// Column 1 then has no pivot and is skipped, so the next one is in column 2. Pivots are recorded
// before their row is divided by them, and m(0, 2) at 0 shows that entries above a pivot are
// cleared too.
TEST(Matrix, GaussianEliminationRecordsPivotColumnsAndRawValues) {
    Matrix m{{1, 2, 3}, {4, 8, 5}};
    std::vector<int> columns;
    std::vector<float> values;
    m.ApplyGaussianElimination(columns, values);
    EXPECT_EQ(columns, (std::vector<int>{0, 2}));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[0], 4.0f);   // the largest in column 0
    EXPECT_FLOAT_EQ(values[1], 1.75f);  // 3 - 5/4
    EXPECT_NEAR(m(0, 0), 1.0f, 1e-6f);
    EXPECT_NEAR(m(0, 1), 2.0f, 1e-6f);
    EXPECT_NEAR(m(0, 2), 0.0f, 1e-6f);
    EXPECT_NEAR(m(1, 2), 1.0f, 1e-6f);
}

TEST(Matrix, ArithmeticChecksSizes) {
    Matrix a{{1, 2}, {3, 4}};
    Matrix b{{5, 6}, {7, 8}};
    EXPECT_EQ((a + b).ToString(), "Matrix(2,2)\n(6,8,)\n(10,12,)\n");
    EXPECT_EQ((b - a).ToString(), "Matrix(2,2)\n(4,4,)\n(4,4,)\n");
    // The first entry is 1 * 5 + 2 * 7 = 19; multiplying entry by entry would give 5.
    EXPECT_EQ((a * b).ToString(), "Matrix(2,2)\n(19,22,)\n(43,50,)\n");
    EXPECT_EQ((a * 0.5f).ToString(), "Matrix(2,2)\n(0.5,1,)\n(1.5,2,)\n");
    EXPECT_EQ((a / 2.0f).ToString(), "Matrix(2,2)\n(0.5,1,)\n(1.5,2,)\n");
    Matrix wide{{1, 2, 3}};
    EXPECT_EQ((wide * wide.Transpose()).ToString(), "Matrix(1,1)\n(14,)\n");
    EXPECT_THROW(a + wide, std::invalid_argument);
    EXPECT_THROW(a - wide, std::invalid_argument);
    EXPECT_THROW(a * wide.Transpose(), std::invalid_argument);
    EXPECT_THROW(Matrix(2, 3, std::vector<float>(5)), std::invalid_argument);
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the
    // commas inside the braces.
    EXPECT_THROW((Matrix{{1, 2}, {3}}), std::invalid_argument);
    EXPECT_THROW(a(2, 0), std::out_of_range);
}

// The trace stops at the shorter side: 1 + 5 = 6 for a 2 by 3 matrix. Outside the matrix
// GetClampedValue gives 0, not the nearest entry, where operator() throws.
TEST(Matrix, TraceSumsTheDiagonalAndClampedValuesReadInsideOnly) {
    Matrix a{{1, 2}, {3, 4}};
    EXPECT_FLOAT_EQ(a.Trace(), 5.0f);
    Matrix wide{{1, 2, 3}, {4, 5, 6}};
    EXPECT_FLOAT_EQ(wide.Trace(), 6.0f);
    EXPECT_FLOAT_EQ(wide.GetClampedValue(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(wide.GetClampedValue(1, 2), 6.0f);
    EXPECT_FLOAT_EQ(wide.GetClampedValue(2, 1), 0.0f);
    EXPECT_FLOAT_EQ(wide.GetClampedValue(0, 3), 0.0f);
    EXPECT_FLOAT_EQ(wide.GetClampedValue(-1, 0), 0.0f);
    EXPECT_EQ(wide.GetRow(1), (std::vector<float>{4, 5, 6}));
    EXPECT_EQ(wide.GetColumn(2), (std::vector<float>{3, 6}));
}

TEST(Matrix, DeterminantInverseAndEigenvaluesBySize) {
    Matrix a{{4, 7}, {2, 6}};
    EXPECT_FLOAT_EQ(a.Determinant(), 10.0f);
    auto inverse = a.Inverse();
    ASSERT_TRUE(inverse);
    // Swapping the diagonal, negating the rest and dividing by the determinant 10 gives 6/10,
    // -7/10, -2/10 and 4/10.
    EXPECT_EQ(inverse->ToString(), "Matrix(2,2)\n(0.6,-0.7,)\n(-0.2,0.4,)\n");
    EXPECT_FALSE(Matrix({{1, 2}, {2, 4}}).Inverse());
    // Trace 4 and determinant 3 give x² - 4x + 3, with roots 1 and 3. The quarter turn below gives
    // x² + 1, which has no real root, so its list is empty.
    EXPECT_EQ(Matrix({{2, 1}, {1, 2}}).EigenValues(), (std::vector<float>{1, 3}));
    EXPECT_TRUE(Matrix({{0, -1}, {1, 0}}).EigenValues().empty());

    Matrix3 m{{2, 0, 1}, {1, 3, 2}, {1, 1, 2}};
    EXPECT_FLOAT_EQ(m.Determinant(), 6.0f);
    auto inverse3 = Matrix3::Inverse(m);
    ASSERT_TRUE(inverse3);
    Matrix3 product = m * *inverse3;
    // Comparing the text with its two decimals absorbs the rounding left by the inverse.
    EXPECT_EQ(product.ToString(), Matrix3::identity().ToString());
    EXPECT_FALSE(Matrix3::Inverse(Matrix3(1.0f)));

    Matrix four(4);
    EXPECT_THROW(four.Determinant(), NotImplementedError);
    EXPECT_THROW(four.Inverse(), NotImplementedError);
    EXPECT_THROW(m.EigenValues(), NotImplementedError);
    // Three rows with two columns hold no leading square, so the shape is rejected as an argument
    // and not as an unsupported size.
    EXPECT_THROW(Matrix(3, 2).Determinant(), std::invalid_argument);
    // Sizes go by the row count: an augmented 3 x 4 matrix gives its leading square's determinant.
    EXPECT_FLOAT_EQ(Matrix({{2, 0, 1, 9}, {1, 3, 2, 9}, {1, 1, 2, 9}}).Determinant(), 6.0f);
}

TEST(Matrix3, EulerAnglesRoundTripAndTheQuarterTurnAboutZ) {
    Matrix3 quarter = Matrix3::CreateFromEulerAnglesDeg(0, 0, 90);
    Vector3 x = quarter * Vector3(1, 0, 0);
    EXPECT_NEAR(x.x, 0.0f, 1e-6f);
    EXPECT_NEAR(x.y, 1.0f, 1e-6f);
    EXPECT_NEAR(x.z, 0.0f, 1e-6f);

    Matrix3 turned = Matrix3::CreateFromEulerAnglesRad(0.3f, -0.5f, 1.2f);
    auto solutions = turned.GetEulerAnglesRad();
    EXPECT_NEAR(solutions[0].x, 0.3f, 1e-5f);
    EXPECT_NEAR(solutions[0].y, -0.5f, 1e-5f);
    EXPECT_NEAR(solutions[0].z, 1.2f, 1e-5f);
    // Two sets of angles describe the same rotation, so the second is checked by building the
    // matrix from it again.
    Matrix3 again = Matrix3::CreateFromEulerAnglesRad(solutions[1].x, solutions[1].y, solutions[1].z);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(again(i, j), turned(i, j), 1e-5f) << i << "," << j;
    EXPECT_NEAR(solutions[1].x, 3.14159265f - 0.3f, 1e-5f);
    Vector3 maxPitch = turned.GetEulerAnglesDegMaxPitch();
    EXPECT_NEAR(maxPitch.y, -0.5f * 57.29578f, 1e-3f);

    Matrix3 flipped = Matrix3::CreateFromEulerAnglesRad(0.0f, 2.5f, 0.0f);
    EXPECT_NEAR(flipped.GetEulerAnglesRadMaxPitch().x, 3.14159265f, 1e-5f) << "|psi| above 90 degrees picks the second";

    // At the pole the middle angle's cosine is 0 and the other two angles cannot be told apart.
    // The 1 in row 2, column 0 is enough to get there, so the rest need not form a rotation.
    Matrix3 pole{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    try {
        pole.GetEulerAnglesRad();
        ADD_FAILURE() << "no error at the pole";
    } catch (const NotImplementedError& e) {
        EXPECT_STREQ(e.what(), "Nope");
    }
}

// The point (1, 2) with third coordinate 1 becomes (3, 4, 2), and dividing by the last gives (1.5,
// 2). Without the divide x would be 3.
TEST(Matrix3, TransformsPointsThroughTheHomogeneousDivide) {
    Matrix3 m{{2, 0, 1}, {0, 2, 0}, {0, 0, 2}};
    Vector2 p = m.TransformPoint(Vector2(1, 2), 1.0f);
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    auto list = m.TransformPoints({Vector2(0, 0), Vector2(1, 2)}, 1.0f);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0].x, 0.5f);
    EXPECT_FLOAT_EQ(list[1].y, 2.0f);
    // The four numbers are given row by row, so this is a quarter turn taking (1, 0) to (0, 1).
    Vector2 q = Matrix2(0, -1, 1, 0) * Vector2(1, 0);
    EXPECT_FLOAT_EQ(q.y, 1.0f);
}

TEST(Matrix, TextForms) {
    Matrix3 m{{1.005f, -0.001f, 2.5f}, {1.0f / 3.0f, 0.125f, -1.5f}, {100, 0, -7.12345678f}};
    // The general form keeps small values such as 0.001, while Matrix3 rounds to two decimals and
    // prints -0.001 as 0 without a sign.
    EXPECT_EQ(Matrix({{0.5f, -2}, {1e-3f, 3}}).ToString(), "Matrix(2,2)\n(0.5,-2,)\n(0.001,3,)\n");
    // 1.005f is 1.00499999 but prints through its 7 significant digits, and the midpoint goes up.
    EXPECT_EQ(m.ToString(), "1.01,0,2.5\n0.33,0.13,-1.5\n100,0,-7.12");
    // This form keeps seven significant digits, so -7.12345678 ends in 3457 here but is cut to
    // -7.12 above.
    EXPECT_EQ(m.GetInstanciationString(),
              "new Matrix3(new float[,] { { 1.005f, -0.001f, 2.5f }, { 0.3333333f, 0.125f, -1.5f }, "
              "{ 100f, 0f, -7.123457f } })");
    EXPECT_EQ(Matrix3::zero().ToString(), "0,0,0\n0,0,0\n0,0,0");
    // Matrix2 prints in the general form with the size in front, unlike Matrix3.
    EXPECT_EQ(Matrix2::identity().ToString(), "Matrix(2,2)\n(1,0,)\n(0,1,)\n");
}

}  // namespace
