/*
 * Arithmetic over flat number spans and two-dimensional float grids, with cells addressed as (x,
 * y). Most grid functions build a new grid, while the in-place ones and the window setter change
 * the one they are given. The window functions do no range check themselves; IsPointInsideEnough
 * can test a centre point first.
 */
#include "Corvane/Modules/Core/ArrayExtensions.h"

#include <stdexcept>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/math/Mathf.h"

namespace Corvane {

float ArrayExtensions::Sum(std::span<const float> array) {
    float sum = 0.0f;
    for (float v : array) sum += v;
    return sum;
}

double ArrayExtensions::Sum(std::span<const double> array) {
    double sum = 0.0;
    for (double v : array) sum += v;
    return sum;
}

int ArrayExtensions::Sum(std::span<const int> array) {
    // Added as unsigned because signed overflow is undefined: the largest int plus 1 wraps to the
    // smallest.
    std::uint32_t sum = 0;
    for (int v : array) sum += static_cast<std::uint32_t>(v);
    return static_cast<int>(sum);
}

float ArrayExtensions::Norm(std::span<const float> array) {
    float sum = 0.0f;
    // The root of the summed squares, so {3, 4} gives 5. Values above about 1.8e19 overflow to
    // infinity when squared.
    for (float v : array) sum += v * v;
    return engine::Mathf::Sqrt(sum);
}

void ArrayExtensions::Normalize(std::span<const float> a, std::span<float> res) {
    if (res.size() < a.size())
        throw std::out_of_range("ArrayExtensions::Normalize: the result holds fewer elements than the input");
    const float norm = Norm(a);
    for (std::size_t i = 0; i < a.size(); ++i) res[i] /= norm;
}

FloatGrid ArrayExtensions::HadamardProduct(const FloatGrid& a1, const FloatGrid& a2) {
    // The size comes from a1, so a2 must be at least as wide and as high.
    FloatGrid result(a1.width(), a1.height());
    for (int x = 0; x < a1.width(); ++x)
        for (int y = 0; y < a1.height(); ++y) result(x, y) = a1(x, y) * a2(x, y);
    return result;
}

void ArrayExtensions::DivideInPlace(FloatGrid& a, float f) {
    // A zero divisor is logged and leaves the grid unchanged, instead of filling it with
    // infinities and NaNs.
    if (f == 0.0f) {
        Debug::LogError("Dividing by 0");
        return;
    }
    for (float& cell : a.cells()) cell /= f;
}

void ArrayExtensions::MultiplyInPlace(FloatGrid& a, float f) {
    for (float& cell : a.cells()) cell *= f;
}

FloatGrid ArrayExtensions::Transpose(const FloatGrid& a) {
    // Width and height swap: a 3 by 2 grid becomes 2 by 3, and cell (2, 0) moves to (0, 2).
    FloatGrid t(a.height(), a.width());
    for (int x = 0; x < a.width(); ++x)
        for (int y = 0; y < a.height(); ++y) t(y, x) = a(x, y);
    return t;
}

FloatGrid ArrayExtensions::ComputeWindowCenteredAtPoint(const FloatGrid& a, int w, int h, int x, int y) {
    FloatGrid window(w, h);
    // Around x = 5, a width of 3 covers columns 4 to 6. An even width of 4 covers 3 to 6, with the
    // extra column on the low side.
    const int x0 = x - w / 2, y0 = y - h / 2;
    for (int u = 0; u < w; ++u)
        for (int v = 0; v < h; ++v) window(u, v) = a(x0 + u, y0 + v);
    return window;
}

void ArrayExtensions::SetWindowValuesCenteredAtPoint(FloatGrid& a, const FloatGrid& window, int x, int y) {
    const int w = window.width(), h = window.height();
    // The same corner as in ComputeWindowCenteredAtPoint, so a window read there goes back to the
    // same cells.
    const int x0 = x - w / 2, y0 = y - h / 2;
    for (int u = 0; u < w; ++u)
        for (int v = 0; v < h; ++v) a(x0 + u, y0 + v) = window(u, v);
}

bool ArrayExtensions::IsPointInsideEnough(const FloatGrid& a, int x, int y, int xDistance, int yDistance) {
    // With width 10 and xDistance 2, x may run from 2 to 7.
    return x >= xDistance && y >= yDistance && x < a.width() - xDistance && y < a.height() - yDistance;
}

float ArrayExtensions::Convolute(const FloatGrid& a, const FloatGrid& kernel, ConvolutionMethod method, int x, int y) {
    const int kw = kernel.width() / 2, kh = kernel.height() / 2;
    if (method != ConvolutionMethod::ZeroOutOfBounds) return 0.0f;
    // Cells too near the edge for the kernel give 0: a kernel 3 wide on a grid 10 wide computes x
    // from 1 to 8.
    if (x < kw || y < kh || x >= a.width() - kw || y >= a.height() - kh) return 0.0f;
    float sum = 0.0f;
    // The kernel is laid on unflipped, so its cell (0, 0) weights the neighbour with the lowest x
    // and y.
    for (int u = 0; u < kernel.width(); ++u)
        for (int v = 0; v < kernel.height(); ++v) sum += a(x - kw + u, y - kh + v) * kernel(u, v);
    return sum;
}

void ArrayExtensions::Convolute(const FloatGrid& a, const FloatGrid& kernel, ConvolutionMethod method, FloatGrid& res) {
    // The result must be at least as large as a and a different grid, because later cells still
    // read neighbours that would already be overwritten.
    for (int x = 0; x < a.width(); ++x)
        for (int y = 0; y < a.height(); ++y) res(x, y) = Convolute(a, kernel, method, x, y);
}

}  // namespace Corvane
