// Small matrices and the formula evaluator beside Eigen's dynamic-size matrices and muparser.
#include <array>
#include <benchmark/benchmark.h>
#include <optional>
#include <vector>

#include "Corvane/Modules/Math/EquationSolver.h"
#include "Corvane/Modules/Math/ExpressionEvaluator.h"
#include "Corvane/Modules/Math/Matrix.h"

#if CORVANE_BENCH_EIGEN
#include <Eigen/Dense>
#endif
#if CORVANE_BENCH_MUPARSER
#include <muParser.h>
#endif

namespace {

using Corvane::Matrix;

// Determinant 4 * 6 - 7 * 2 = 10, so the inverse exists, and trace 10 gives two real eigenvalues,
// 5 ± sqrt(15), about 8.87 and 1.13.
const Matrix kM2{{4, 7}, {2, 6}};
// Determinant 2 * (3 * 2 - 2 * 1) + 1 * (1 * 1 - 3 * 1) = 6, so this one can be inverted too.
const Matrix kM3{{2, 0, 1}, {1, 3, 2}, {1, 1, 2}};
// Augmented matrix: three coefficient columns, then the right-hand side. The solution is (2, 3,
// -1); the first row gives 4 + 3 + 1 = 8.
const Matrix kSystem{{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}};

void BM_MatrixDeterminant(benchmark::State& state) {
    const Matrix& m = state.range(0) == 2 ? kM2 : kM3;
    for (auto _ : state) benchmark::DoNotOptimize(m.Determinant());
}
BENCHMARK(BM_MatrixDeterminant)->Arg(2)->Arg(3);

void BM_MatrixInverse(benchmark::State& state) {
    const Matrix& m = state.range(0) == 2 ? kM2 : kM3;
    for (auto _ : state) {
        std::optional<Matrix> inverse = m.Inverse();
        benchmark::DoNotOptimize(inverse);
    }
}
BENCHMARK(BM_MatrixInverse)->Arg(2)->Arg(3);

void BM_MatrixEigenValues2(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<float> values = kM2.EigenValues();
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_MatrixEigenValues2);

void BM_SolveLinearSystem3x4(benchmark::State& state) {
    // The copy and the output variables are made once, outside the timed loop, and every iteration
    // passes the same ones.
    Matrix m = kSystem;
    bool solvable = false;
    std::vector<float> solution;
    for (auto _ : state) {
        Corvane::EquationSolver::SolveLinearSystem(m, solvable, solution, true);
        benchmark::DoNotOptimize(solution.data());
    }
}
BENCHMARK(BM_SolveLinearSystem3x4);

#if CORVANE_BENCH_EIGEN
// Copies by (row, column) index, so the result does not depend on how either library lays out its
// storage. Callers convert before their timed loop.
Eigen::MatrixXf ToEigen(const Matrix& m) {
    Eigen::MatrixXf e(m.RowCount(), m.ColumnCount());
    for (int i = 0; i < m.RowCount(); ++i)
        for (int j = 0; j < m.ColumnCount(); ++j) e(i, j) = m(i, j);
    return e;
}
#endif

void BM_EigenDeterminant(benchmark::State& state) {
#if CORVANE_BENCH_EIGEN
    const Eigen::MatrixXf m = ToEigen(state.range(0) == 2 ? kM2 : kM3);
    for (auto _ : state) benchmark::DoNotOptimize(m.determinant());
#else
    // Once the run is marked as skipped, the loop below ends without running its body.
    state.SkipWithError("Eigen is not installed (scripts/setup --bench-peers)");
    for (auto _ : state) {}
#endif
}
BENCHMARK(BM_EigenDeterminant)->Arg(2)->Arg(3);

void BM_EigenInverse(benchmark::State& state) {
#if CORVANE_BENCH_EIGEN
    const Eigen::MatrixXf m = ToEigen(state.range(0) == 2 ? kM2 : kM3);
    for (auto _ : state) {
        // The result type is spelled out because Eigen's inverse() returns a lazy expression; with
        // auto, the inversion would not be computed here.
        Eigen::MatrixXf inverse = m.inverse();
        benchmark::DoNotOptimize(inverse.data());
    }
#else
    state.SkipWithError("Eigen is not installed (scripts/setup --bench-peers)");
    for (auto _ : state) {}
#endif
}
BENCHMARK(BM_EigenInverse)->Arg(2)->Arg(3);

void BM_EigenEigenValues2(benchmark::State& state) {
#if CORVANE_BENCH_EIGEN
    const Eigen::MatrixXf m = ToEigen(kM2);
    for (auto _ : state) {
        // Eigen returns complex eigenvalues for a general real matrix, even where they are all
        // real, as here.
        Eigen::VectorXcf values = m.eigenvalues();
        benchmark::DoNotOptimize(values.data());
    }
#else
    state.SkipWithError("Eigen is not installed (scripts/setup --bench-peers)");
    for (auto _ : state) {}
#endif
}
BENCHMARK(BM_EigenEigenValues2);

void BM_EigenSolve3x3(benchmark::State& state) {
#if CORVANE_BENCH_EIGEN
    const Eigen::MatrixXf system = ToEigen(kSystem);
    // The augmented matrix is split into coefficients and right-hand side before timing;
    // factorising a stays inside the loop with the solve.
    const Eigen::MatrixXf a = system.leftCols(3);
    const Eigen::VectorXf b = system.col(3);
    for (auto _ : state) {
        Eigen::VectorXf x = a.partialPivLu().solve(b);
        benchmark::DoNotOptimize(x.data());
    }
#else
    state.SkipWithError("Eigen is not installed (scripts/setup --bench-peers)");
    for (auto _ : state) {}
#endif
}
BENCHMARK(BM_EigenSolve3x3);

// About twenty tokens with two variables.
constexpr const char* kFormula = "({0}+2.5)*{1}-3^2/(1.5+{0})*4-{1}/2";
// Must stay the same formula as kFormula, with a for {0} and b for {1}. For 1.25 and -3 both give
// -11.25 - 13.09 + 1.5, about -22.84.
constexpr const char* kMuFormula = "(a+2.5)*b-3^2/(1.5+a)*4-b/2";

void BM_ExpressionEvaluate(benchmark::State& state) {
    const std::array<float, 2> args{1.25f, -3.0f};
    for (auto _ : state) benchmark::DoNotOptimize(Corvane::ExpressionEvaluator::Evaluate(kFormula, args));
}
BENCHMARK(BM_ExpressionEvaluate);

void BM_MuparserSetAndEvaluate(benchmark::State& state) {
#if CORVANE_BENCH_MUPARSER
    double a = 1.25, b = -3.0;
    mu::Parser parser;
    // The parser keeps the address, not the value, so a and b must outlive its use.
    parser.DefineVar("a", &a);
    parser.DefineVar("b", &b);
    for (auto _ : state) {
        // Setting the expression again makes muparser parse it each time; with Eval() alone, later
        // iterations would reuse the parsed form.
        parser.SetExpr(kMuFormula);
        benchmark::DoNotOptimize(parser.Eval());
    }
#else
    state.SkipWithError("muparser is not installed (scripts/setup --bench-peers)");
    for (auto _ : state) {}
#endif
}
BENCHMARK(BM_MuparserSetAndEvaluate);

}  // namespace
