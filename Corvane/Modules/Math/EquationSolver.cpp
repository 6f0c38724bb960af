/*
 * Solves quadratics by the discriminant and linear systems by reducing the augmented matrix and
 * reading the unknowns from its last column.
 */
#include "Corvane/Modules/Math/EquationSolver.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace Corvane {

void EquationSolver::SolveSecondDegree(float a, float b, float c, std::vector<float>& solves) {
    const float d = b * b - 4.0f * a * c;
    solves.clear();
    if (d < 0.0f) return;
    if (d == 0.0f) {
        solves.push_back(-b / (2.0f * a));
        return;
    }
    // For 1, -3, 2 the discriminant is 1 and the roots are 1 and 2. They ascend when a is positive
    // and descend when it is negative.
    const float root = std::sqrt(d);
    solves.push_back((-b - root) / (2.0f * a));
    solves.push_back((root - b) / (2.0f * a));
}

void EquationSolver::SolveLinearSystem(Matrix& m, bool& hasSolution, std::vector<float>& solution, bool useCopy) {
    if (m.ColumnCount() < 2 || m.RowCount() < 1)
        throw std::invalid_argument(
            "A linear system needs at least one equation and one unknown column beside the "
            "right-hand side");
    std::optional<Matrix> copy;
    if (useCopy) copy.emplace(m);
    Matrix& work = useCopy ? *copy : m;

    std::vector<int> pivotIndices;
    std::vector<float> pivotValues;
    work.ApplyGaussianElimination(pivotIndices, pivotValues);

    const int last = work.ColumnCount() - 1;
    solution.assign(static_cast<std::size_t>(last), 0.0f);
    // A pivot in the right-hand column means a row reading 0 = 1. Pivot columns ascend, so
    // checking the last one is enough.
    hasSolution = pivotIndices.empty() || pivotIndices.back() != last;
    if (!hasSolution) return;
    for (std::size_t k = 0; k < pivotIndices.size(); ++k)
        solution[static_cast<std::size_t>(pivotIndices[k])] = work(static_cast<int>(k), last);
}

}  // namespace Corvane
