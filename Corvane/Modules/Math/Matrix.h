#pragma once
// A dense float matrix stored row by row, with the arithmetic, row operations and Gauss-Jordan
// elimination that the small solvers need. Sizes that do not fit an operation raise
// std::invalid_argument; indices outside the matrix raise std::out_of_range.
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Corvane {

class Matrix {
public:
    Matrix(int rows, int columns);
    explicit Matrix(int size);
    Matrix(int rows, int columns, float value);
    // Values row by row; the vector is taken over, not copied. Its length must be rows x columns.
    Matrix(int rows, int columns, std::vector<float> values);
    Matrix(int size, std::vector<float> values);
    // Nested rows, all of one length: Matrix({{1, 2}, {3, 4}}).
    Matrix(std::initializer_list<std::initializer_list<float>> rows);
    virtual ~Matrix() = default;
    Matrix(const Matrix&) = default;
    Matrix& operator=(const Matrix&) = default;
    Matrix(Matrix&&) noexcept = default;
    Matrix& operator=(Matrix&&) noexcept = default;

    int RowCount() const { return m_RowCount; }
    int ColumnCount() const { return m_ColumnCount; }
    float& operator()(int i, int j);
    float operator()(int i, int j) const;
    // The storage itself, row by row.
    std::span<float> GetArray() { return m_MatrixValues; }
    std::span<const float> GetArray() const { return m_MatrixValues; }
    std::vector<float> GetRow(int i) const;
    std::vector<float> GetColumn(int j) const;
    // The element, or 0 outside the matrix.
    float GetClampedValue(int i, int j) const;

    friend Matrix operator+(const Matrix& m1, const Matrix& m2);
    friend Matrix operator-(const Matrix& m1, const Matrix& m2);
    friend Matrix operator*(const Matrix& m1, const Matrix& m2);
    friend Matrix operator*(const Matrix& m, float f);
    friend Matrix operator/(const Matrix& m, float f);

    void DivideInPlace(float f);
    void DivideRowInPlace(int row, float f);
    void SwapRowsInPlace(int row1, int row2);
    // destination row -= source row x factor
    void SubstractRowInPlace(int destination, int source, float factor);

    // The sum of the diagonal.
    float Trace() const;
    // By the row count: 2 or 3 rows take the rule of that size on the leading square (fewer
    // columns than rows raise std::invalid_argument); other row counts raise NotImplementedError.
    virtual float Determinant() const;
    // The real eigenvalues of a 2 x 2 matrix (none, one or two, ascending); other sizes raise
    // NotImplementedError.
    virtual std::vector<float> EigenValues() const;
    // Dispatched like Determinant; nothing when the leading square is singular.
    std::optional<Matrix> Inverse() const;
    Matrix Transpose() const;

    // Reduces the matrix in place to reduced row-echelon form, recording the column of each pivot
    // and its value before the row was divided by it.
    void ApplyGaussianElimination(std::vector<int>& pivotIndices, std::vector<float>& pivotValues);

    // "Matrix(r,c)\n" then one "(v,v,...,)\n" per row.
    virtual std::string ToString() const;

protected:
    float At(int i, int j) const { return m_MatrixValues[static_cast<std::size_t>(i * m_ColumnCount + j)]; }
    float& At(int i, int j) { return m_MatrixValues[static_cast<std::size_t>(i * m_ColumnCount + j)]; }
    void CheckSquare(int size) const;

    std::vector<float> m_MatrixValues;
    int m_RowCount = 0;
    int m_ColumnCount = 0;

private:
    void CheckIndex(int i, int j) const;
    void CheckRow(int row) const;
};

}  // namespace Corvane
