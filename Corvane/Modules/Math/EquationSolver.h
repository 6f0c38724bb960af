#pragma once
// Quadratic equations and linear systems.
#include <vector>

#include "Corvane/Modules/Math/Matrix.h"

namespace Corvane {

class EquationSolver {
public:
    // The real roots of a x^2 + b x + c: none, [-b / 2a], or [(-b - sqrt d) / 2a, (sqrt d - b) / 2a].
    static void SolveSecondDegree(float a, float b, float c, std::vector<float>& solves);

    // m is the augmented matrix [A | b] (at least one unknown column). With useCopy the
    // elimination runs on a copy, otherwise m is left reduced. solution has one entry per unknown;
    // free variables are 0. hasSolution is false when the system is inconsistent.
    static void SolveLinearSystem(Matrix& m, bool& hasSolution, std::vector<float>& solution, bool useCopy = true);
};

}  // namespace Corvane
