#pragma once
// A rectangular grid of values indexed [x, y]: x runs over the first dimension (width), y over
// the second (height). Cells are stored x-major (cell (x, y) at x * height + y), so a column of
// constant x is contiguous.
//
// Every access is bounds-checked: an index outside the grid raises std::out_of_range, never a
// read or write past the storage. The grid helpers (ArrayExtensions) and the geometry and
// texture modules share this one type.
#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane {

template <class T> class Grid2D {
public:
    Grid2D() = default;
    // Negative sizes are refused with std::invalid_argument.
    Grid2D(int width, int height, const T& fill = T{}) : m_width(width), m_height(height) {
        if (width < 0 || height < 0)
            throw std::invalid_argument("Grid2D: negative size " + std::to_string(width) + " x " +
                                        std::to_string(height));
        m_cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Size of dimension 0 (width) or 1 (height); any other dimension is out of range.
    int GetLength(int dimension) const {
        if (dimension == 0) return m_width;
        if (dimension == 1) return m_height;
        throw std::out_of_range("Grid2D: no dimension " + std::to_string(dimension));
    }
    std::size_t size() const { return m_cells.size(); }
    bool empty() const { return m_cells.empty(); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    T& operator()(int x, int y) { return m_cells[Index(x, y)]; }
    const T& operator()(int x, int y) const { return m_cells[Index(x, y)]; }
    T& at(int x, int y) { return m_cells[Index(x, y)]; }
    const T& at(int x, int y) const { return m_cells[Index(x, y)]; }

    // Every cell, x-major.
    std::span<T> cells() { return m_cells; }
    std::span<const T> cells() const { return m_cells; }
    void Fill(const T& value) { std::fill(m_cells.begin(), m_cells.end(), value); }

    friend bool operator==(const Grid2D&, const Grid2D&) = default;

private:
    std::size_t Index(int x, int y) const {
        if (!Contains(x, y))
            throw std::out_of_range("Grid2D: cell [" + std::to_string(x) + ", " + std::to_string(y) +
                                    "] is outside a " + std::to_string(m_width) + " x " + std::to_string(m_height) +
                                    " grid");
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(m_height) + static_cast<std::size_t>(y);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<T> m_cells;
};

using FloatGrid = Grid2D<float>;

}  // namespace Corvane
