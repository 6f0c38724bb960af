/*
 * A float matrix of any size, stored row by row in one vector. Public access by index is checked
 * and throws, while loops that already know their bounds use At directly. Operators build new
 * matrices and the InPlace methods change their own. Determinant, Inverse and EigenValues hand
 * over to Matrix2 and Matrix3 and throw for sizes those do not cover; ApplyGaussianElimination
 * works on any size.
 */
#include "Corvane/Modules/Math/Matrix.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "Corvane/Modules/Math/MathErrors.h"
#include "Corvane/Modules/Math/Matrix2.h"
#include "Corvane/Modules/Math/Matrix3.h"
#include "engine/compat/Culture.h"
#include "engine/compat/StringFormat.h"

namespace Corvane {

namespace {

void CheckSize(int rows, int columns) {
    if (rows < 0 || columns < 0) throw std::invalid_argument("Matrix size must not be negative");
}

std::string SizeText(const Matrix& m) { return std::to_string(m.RowCount()) + "x" + std::to_string(m.ColumnCount()); }

void CheckSameSize(const Matrix& m1, const Matrix& m2, const char* op) {
    if (m1.RowCount() != m2.RowCount() || m1.ColumnCount() != m2.ColumnCount())
        throw std::invalid_argument(std::string("Matrix ") + op + " of " + SizeText(m1) + " and " + SizeText(m2));
}

}  // namespace

Matrix::Matrix(int rows, int columns) : Matrix(rows, columns, 0.0f) {}

Matrix::Matrix(int size) : Matrix(size, size, 0.0f) {}

Matrix::Matrix(int rows, int columns, float value) : m_RowCount(rows), m_ColumnCount(columns) {
    // Must come before the casts: as unsigned numbers, -1 and -1 multiply to 1 and would pass for
    // a valid size. Zero rows or columns are allowed.
    CheckSize(rows, columns);
    m_MatrixValues.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), value);
}

Matrix::Matrix(int rows, int columns, std::vector<float> values)
    : m_MatrixValues(std::move(values)), m_RowCount(rows), m_ColumnCount(columns) {
    CheckSize(rows, columns);
    // Reads the member because the parameter has already been moved from.
    if (m_MatrixValues.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns))
        throw std::invalid_argument("Matrix of " + std::to_string(rows) + "x" + std::to_string(columns) + " given " +
                                    std::to_string(m_MatrixValues.size()) + " values");
}

Matrix::Matrix(int size, std::vector<float> values) : Matrix(size, size, std::move(values)) {}

// The first row sets the column count and the others must match it. An empty list gives a 0x0
// matrix.
Matrix::Matrix(std::initializer_list<std::initializer_list<float>> rows)
    : m_RowCount(static_cast<int>(rows.size())),
      m_ColumnCount(rows.size() ? static_cast<int>(rows.begin()->size()) : 0) {
    m_MatrixValues.reserve(static_cast<std::size_t>(m_RowCount) * static_cast<std::size_t>(m_ColumnCount));
    for (const auto& row : rows) {
        if (static_cast<int>(row.size()) != m_ColumnCount) throw std::invalid_argument("Matrix rows differ in length");
        m_MatrixValues.insert(m_MatrixValues.end(), row.begin(), row.end());
    }
}

void Matrix::CheckIndex(int i, int j) const {
    if (i < 0 || i >= m_RowCount || j < 0 || j >= m_ColumnCount)
        throw std::out_of_range("Matrix element (" + std::to_string(i) + "," + std::to_string(j) + ") outside " +
                                SizeText(*this));
}

void Matrix::CheckRow(int row) const {
    if (row < 0 || row >= m_RowCount)
        throw std::out_of_range("Matrix row " + std::to_string(row) + " outside " + SizeText(*this));
}

void Matrix::CheckSquare(int size) const {
    if (m_RowCount != size || m_ColumnCount != size)
        throw std::invalid_argument("Expected a " + std::to_string(size) + "x" + std::to_string(size) +
                                    " matrix, got " + SizeText(*this));
}

float& Matrix::operator()(int i, int j) {
    CheckIndex(i, j);
    return At(i, j);
}

float Matrix::operator()(int i, int j) const {
    CheckIndex(i, j);
    return At(i, j);
}

std::vector<float> Matrix::GetRow(int i) const {
    CheckRow(i);
    // Row i starts at i * m_ColumnCount: in a matrix of 3 columns, row 2 covers the values 6 to 8.
    auto begin = m_MatrixValues.begin() + static_cast<std::ptrdiff_t>(i) * m_ColumnCount;
    return {begin, begin + m_ColumnCount};
}

std::vector<float> Matrix::GetColumn(int j) const {
    if (j < 0 || j >= m_ColumnCount)
        throw std::out_of_range("Matrix column " + std::to_string(j) + " outside " + SizeText(*this));
    std::vector<float> column(static_cast<std::size_t>(m_RowCount));
    for (int i = 0; i < m_RowCount; ++i) column[static_cast<std::size_t>(i)] = At(i, j);
    return column;
}

// Indices outside the matrix give 0; they are not moved to the nearest edge.
float Matrix::GetClampedValue(int i, int j) const {
    if (i < 0 || i >= m_RowCount || j < 0 || j >= m_ColumnCount) return 0.0f;
    return At(i, j);
}

Matrix operator+(const Matrix& m1, const Matrix& m2) {
    CheckSameSize(m1, m2, "sum");
    Matrix result(m1);
    for (std::size_t k = 0; k < result.m_MatrixValues.size(); ++k) result.m_MatrixValues[k] += m2.m_MatrixValues[k];
    return result;
}

Matrix operator-(const Matrix& m1, const Matrix& m2) {
    CheckSameSize(m1, m2, "difference");
    Matrix result(m1);
    for (std::size_t k = 0; k < result.m_MatrixValues.size(); ++k) result.m_MatrixValues[k] -= m2.m_MatrixValues[k];
    return result;
}

// The columns of m1 must match the rows of m2: 2x3 times 3x4 gives 2x4. If that shared size is 0,
// the sums stay 0.
Matrix operator*(const Matrix& m1, const Matrix& m2) {
    if (m1.m_ColumnCount != m2.m_RowCount)
        throw std::invalid_argument("Matrix product of " + SizeText(m1) + " and " + SizeText(m2));
    Matrix result(m1.m_RowCount, m2.m_ColumnCount);
    for (int i = 0; i < m1.m_RowCount; ++i) {
        for (int j = 0; j < m2.m_ColumnCount; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < m1.m_ColumnCount; ++k) sum += m1.At(i, k) * m2.At(k, j);
            result.At(i, j) = sum;
        }
    }
    return result;
}

Matrix operator*(const Matrix& m, float f) {
    Matrix result(m);
    for (float& v : result.m_MatrixValues) v *= f;
    return result;
}

Matrix operator/(const Matrix& m, float f) {
    Matrix result(m);
    result.DivideInPlace(f);
    return result;
}

// Plain float division without a test of f, so a zero gives infinities or NaNs rather than an
// exception.
void Matrix::DivideInPlace(float f) {
    for (float& v : m_MatrixValues) v /= f;
}

void Matrix::DivideRowInPlace(int row, float f) {
    CheckRow(row);
    for (int j = 0; j < m_ColumnCount; ++j) At(row, j) /= f;
}

void Matrix::SwapRowsInPlace(int row1, int row2) {
    CheckRow(row1);
    CheckRow(row2);
    for (int j = 0; j < m_ColumnCount; ++j) std::swap(At(row1, j), At(row2, j));
}

// Takes factor times the source row from the destination row. The source stays as it is unless
// both are the same row.
void Matrix::SubstractRowInPlace(int destination, int source, float factor) {
    CheckRow(destination);
    CheckRow(source);
    for (int j = 0; j < m_ColumnCount; ++j) At(destination, j) -= At(source, j) * factor;
}

// Also accepts a matrix that is not square, where the diagonal ends at the shorter side.
float Matrix::Trace() const {
    float sum = 0.0f;
    for (int i = 0; i < m_RowCount && i < m_ColumnCount; ++i) sum += At(i, i);
    return sum;
}

float Matrix::Determinant() const {
    // By the row count, on the leading square (fewer columns than rows: std::invalid_argument).
    if (m_RowCount == 3) return Matrix3::Determinant(*this);
    if (m_RowCount == 2) return Matrix2::Determinant(*this);
    throw NotImplementedError("Determinant of a " + SizeText(*this) + " matrix");
}

// The size is checked on both sides here, whereas Determinant and Inverse choose by the row count
// alone.
std::vector<float> Matrix::EigenValues() const {
    if (m_RowCount != 2 || m_ColumnCount != 2)
        throw NotImplementedError("Eigenvalues of a " + SizeText(*this) + " matrix");
    return Matrix2::EigenValues(*this);
}

// An empty result is passed on from Matrix2 or Matrix3, while a row count without a rule throws.
// Callers have to handle both.
std::optional<Matrix> Matrix::Inverse() const {
    if (m_RowCount == 3) {
        auto inverse = Matrix3::Inverse(*this);
        if (!inverse) return std::nullopt;
        return Matrix(std::move(*inverse));
    }
    if (m_RowCount == 2) {
        auto inverse = Matrix2::Inverse(*this);
        if (!inverse) return std::nullopt;
        return Matrix(std::move(*inverse));
    }
    throw NotImplementedError("Inverse of a " + SizeText(*this) + " matrix");
}

Matrix Matrix::Transpose() const {
    Matrix result(m_ColumnCount, m_RowCount);
    for (int i = 0; i < m_RowCount; ++i)
        for (int j = 0; j < m_ColumnCount; ++j) result.At(j, i) = At(i, j);
    return result;
}

// Gauss-Jordan elimination with partial pivoting, leaving the reduced row echelon form. The rows
// (2, 4, 10) and (1, 3, 7) become (1, 2, 5) and (0, 1, 2), then (1, 0, 1) and (0, 1, 2), so the
// unknowns are 1 and 2. pivotIndices lists the pivot columns in ascending order, where entry k
// belongs to row k, and pivotValues holds each pivot as it was before its row was divided.
void Matrix::ApplyGaussianElimination(std::vector<int>& pivotIndices, std::vector<float>& pivotValues) {
    pivotIndices.clear();
    pivotValues.clear();
    const std::size_t most = static_cast<std::size_t>(std::min(m_RowCount, m_ColumnCount));
    pivotIndices.reserve(most);
    pivotValues.reserve(most);
    // r is the last row that holds a pivot, so -1 means none yet. The loop ends when the rows or
    // the columns run out, and a matrix without rows is left alone.
    int r = -1;
    for (int c = 0; r < m_RowCount - 1 && c < m_ColumnCount; ++c) {
        // Picks the largest absolute value among the rows not yet used, which limits rounding
        // errors. Finished rows must stay out, or their pivots would be lost.
        int best = r + 1;
        for (int i = r + 2; i < m_RowCount; ++i)
            if (std::fabs(At(i, c)) > std::fabs(At(best, c))) best = i;
        const float pivot = At(best, c);
        // No usable entry in this column, so r stays put and the same row is tried with the next
        // column. In a linear system, this makes the column's unknown a free one.
        if (pivot == 0.0f) continue;
        pivotIndices.push_back(c);
        pivotValues.push_back(pivot);
        // Divides by the saved copy, because the element itself turns into 1 partway through the
        // row.
        for (int j = 0; j < m_ColumnCount; ++j) At(best, j) /= pivot;
        ++r;
        if (best != r)
            for (int j = 0; j < m_ColumnCount; ++j) std::swap(At(best, j), At(r, j));
        // Clears the column above the pivot as well as below it, which is why solutions can be
        // read off without back substitution.
        for (int i = 0; i < m_RowCount; ++i) {
            if (i == r) continue;
            // Saved first, since the inner loop sets At(i, c) to zero before it reaches the later
            // columns.
            const float factor = At(i, c);
            for (int j = 0; j < m_ColumnCount; ++j) At(i, j) -= At(r, j) * factor;
        }
    }
}

std::string Matrix::ToString() const {
    // The invariant culture keeps the decimal point the same under every locale. Each value is
    // followed by a comma, the last one in a row included.
    const auto& info = engine::Culture::Invariant();
    std::string text = engine::StringFormat(info, "Matrix({0},{1})\n", m_RowCount, m_ColumnCount);
    for (int i = 0; i < m_RowCount; ++i) {
        text += '(';
        for (int j = 0; j < m_ColumnCount; ++j) {
            text += engine::StringFormat(info, "{0}", At(i, j));
            text += ',';
        }
        text += ")\n";
    }
    return text;
}

}  // namespace Corvane
