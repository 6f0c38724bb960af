#pragma once
// Array helpers: shuffles, fills, sums and norms of one-dimensional arrays, and the operations
// on 2D float grids (indexed [x, y]) that the texture and geometry modules build on.
#include <cstdint>
#include <span>
#include <vector>

#include "Corvane/Modules/Core/CollectionExtensions.h"
#include "Corvane/Modules/Core/Grid2D.h"

namespace Corvane {

class ArrayExtensions {
public:
    enum class ConvolutionMethod {
        ZeroOutOfBounds = 0,  // cells whose kernel would leave the grid give 0
    };

    // The same Sattolo walk as CollectionExtensions::Shuffle.
    template <class T> static void Shuffle(std::span<T> array) { CollectionExtensions::Shuffle(array); }
    template <class T> static void Shuffle(std::vector<T>& array) { CollectionExtensions::Shuffle(array); }

    template <class T> static void Fill(std::span<T> array, const T& value) {
        for (T& element : array) element = value;
    }
    template <class T> static void Populate(std::span<T> array, const T& value) { Fill(array, value); }

    // In the element type, in index order; the int sum wraps modulo 2^32.
    static float Sum(std::span<const float> array);
    static double Sum(std::span<const double> array);
    static int Sum(std::span<const int> array);
    // Square root of the single-precision sum of squares.
    static float Norm(std::span<const float> array);
    // Divides each of the first a.size() elements of res by Norm(a); res may be a itself. A res
    // shorter than a raises std::out_of_range before anything changes.
    static void Normalize(std::span<const float> a, std::span<float> res);

    // ---- 2D grids ----
    // A grid of a1's size with a1[x, y] * a2[x, y] (a2 smaller than a1: out of range).
    static FloatGrid HadamardProduct(const FloatGrid& a1, const FloatGrid& a2);
    // Every cell divided by f; f == 0 logs "Dividing by 0" and changes nothing.
    static void DivideInPlace(FloatGrid& a, float f);
    static void MultiplyInPlace(FloatGrid& a, float f);
    static bool IsSquare(const FloatGrid& a) { return a.width() == a.height(); }
    // t[y, x] = a[x, y].
    static FloatGrid Transpose(const FloatGrid& a);
    // window[u, v] = a[x - w/2 + u, y - h/2 + v] (w and h odd). A window reaching past the grid
    // raises std::out_of_range.
    static FloatGrid ComputeWindowCenteredAtPoint(const FloatGrid& a, int w, int h, int x, int y);
    // The reverse copy: a[x - w/2 + u, y - h/2 + v] = window[u, v].
    static void SetWindowValuesCenteredAtPoint(FloatGrid& a, const FloatGrid& window, int x, int y);
    static bool IsPointInsideEnough(const FloatGrid& a, int x, int y, int xDistance, int yDistance);
    // The kernel is applied as it stands (not flipped); 0 where it would leave the grid or for a
    // method other than ZeroOutOfBounds.
    static float Convolute(const FloatGrid& a, const FloatGrid& kernel, ConvolutionMethod method, int x, int y);
    // Fills every cell of res (a's size) with the point form.
    static void Convolute(const FloatGrid& a, const FloatGrid& kernel, ConvolutionMethod method, FloatGrid& res);
};

}  // namespace Corvane
