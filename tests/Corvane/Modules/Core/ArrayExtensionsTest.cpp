#include <gtest/gtest.h>
#include <numeric>
#include <vector>

#include "Corvane/Modules/Core/ArrayExtensions.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

using Corvane::ArrayExtensions;
using Corvane::CollectionExtensions;
using Corvane::FloatGrid;
using Method = ArrayExtensions::ConvolutionMethod;

namespace {

FloatGrid Counting(int w, int h) {
    FloatGrid g(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) g(x, y) = static_cast<float>(10 * x + y);
    return g;
}

}  // namespace

TEST(Grid2D, IsIndexedXThenYAndRefusesCellsOutsideIt) {
    FloatGrid g = Counting(3, 2);
    EXPECT_EQ(g.width(), 3);
    EXPECT_EQ(g.GetLength(1), 2);
    EXPECT_EQ(g(2, 1), 21.0f);
    EXPECT_EQ(g.cells()[1], 1.0f);  // x-major: (0, 1) follows (0, 0)
    EXPECT_THROW(g(3, 0), std::out_of_range);
    EXPECT_THROW(g(0, -1), std::out_of_range);
    EXPECT_THROW(g.GetLength(2), std::out_of_range);
    EXPECT_THROW(FloatGrid(-1, 2), std::invalid_argument);
}

TEST(ArrayExtensions, ShufflesMoveEveryElementOffItsPlace) {
    engine::Random::InitState(1234);
    for (int n : {2, 3, 7, 20}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<int> v(static_cast<std::size_t>(n));
            std::iota(v.begin(), v.end(), 0);
            if (round % 2)
                CollectionExtensions::Shuffle(v);
            else
                ArrayExtensions::Shuffle(v);
            for (int i = 0; i < n; ++i) EXPECT_NE(v[static_cast<std::size_t>(i)], i) << "n " << n;
            std::vector<int> sorted = v;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < n; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
        }
    }
    std::vector<int> one{5}, none;
    ArrayExtensions::Shuffle(one);
    ArrayExtensions::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(ArrayExtensions, SumsNormsAndNormalize) {
    std::vector<int> ints{2147483647, 1};
    EXPECT_EQ(ArrayExtensions::Sum(std::span<const int>(ints)), -2147483647 - 1);  // wraps
    std::vector<float> f{3.0f, 4.0f};
    EXPECT_EQ(ArrayExtensions::Norm(f), 5.0f);
    EXPECT_EQ(ArrayExtensions::Sum(std::span<const float>(f)), 7.0f);
    std::vector<double> d{0.5, 0.25};
    EXPECT_EQ(ArrayExtensions::Sum(std::span<const double>(d)), 0.75);
    ArrayExtensions::Normalize(f, f);  // in place, the norm taken first
    EXPECT_FLOAT_EQ(f[0], 0.6f);
    EXPECT_FLOAT_EQ(f[1], 0.8f);
    std::vector<float> shortRes{1.0f};
    EXPECT_THROW(ArrayExtensions::Normalize(f, shortRes), std::out_of_range);
    EXPECT_EQ(shortRes[0], 1.0f);
    std::vector<float> filled(3);
    ArrayExtensions::Fill(std::span<float>(filled), 2.5f);
    EXPECT_EQ(filled, (std::vector<float>{2.5f, 2.5f, 2.5f}));
}

TEST(ArrayExtensions, GridProductsTransposeAndDivision) {
    FloatGrid a = Counting(3, 2);
    FloatGrid t = ArrayExtensions::Transpose(a);
    ASSERT_EQ(t.width(), 2);
    ASSERT_EQ(t.height(), 3);
    EXPECT_EQ(t(1, 2), a(2, 1));
    EXPECT_FALSE(ArrayExtensions::IsSquare(a));

    FloatGrid h = ArrayExtensions::HadamardProduct(a, a);
    EXPECT_EQ(h(2, 1), 441.0f);
    EXPECT_THROW(ArrayExtensions::HadamardProduct(a, FloatGrid(2, 2)), std::out_of_range);

    engine::Log::Capture capture;
    FloatGrid before = a;
    ArrayExtensions::DivideInPlace(a, 0.0f);
    EXPECT_EQ(a, before);
    ASSERT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(capture.Entries()[0].text, "Dividing by 0");
    ArrayExtensions::DivideInPlace(a, 2.0f);
    EXPECT_EQ(a(2, 1), 10.5f);
    ArrayExtensions::MultiplyInPlace(a, 2.0f);
    EXPECT_EQ(a, before);
}

TEST(ArrayExtensions, WindowsAroundAPointAndPastTheEdge) {
    FloatGrid a = Counting(5, 5);
    FloatGrid w = ArrayExtensions::ComputeWindowCenteredAtPoint(a, 3, 3, 2, 2);
    EXPECT_EQ(w(0, 0), a(1, 1));
    EXPECT_EQ(w(2, 1), a(3, 2));
    EXPECT_THROW(ArrayExtensions::ComputeWindowCenteredAtPoint(a, 3, 3, 0, 2), std::out_of_range);
    EXPECT_THROW(ArrayExtensions::ComputeWindowCenteredAtPoint(a, 3, 3, 4, 4), std::out_of_range);

    FloatGrid target(5, 5);
    ArrayExtensions::SetWindowValuesCenteredAtPoint(target, w, 2, 2);
    EXPECT_EQ(target(3, 2), a(3, 2));
    EXPECT_EQ(target(0, 0), 0.0f);

    EXPECT_TRUE(ArrayExtensions::IsPointInsideEnough(a, 1, 1, 1, 1));
    EXPECT_FALSE(ArrayExtensions::IsPointInsideEnough(a, 4, 1, 1, 1));
    EXPECT_FALSE(ArrayExtensions::IsPointInsideEnough(a, 0, 2, 1, 1));
}

TEST(ArrayExtensions, ConvolutionIsZeroOnTheBorderAndUnflippedInside) {
    FloatGrid ones(5, 4, 1.0f), kernel(3, 3, 1.0f);
    EXPECT_EQ(ArrayExtensions::Convolute(ones, kernel, Method::ZeroOutOfBounds, 2, 2), 9.0f);
    EXPECT_EQ(ArrayExtensions::Convolute(ones, kernel, Method::ZeroOutOfBounds, 0, 2), 0.0f);
    EXPECT_EQ(ArrayExtensions::Convolute(ones, kernel, Method::ZeroOutOfBounds, 4, 2), 0.0f);
    EXPECT_EQ(ArrayExtensions::Convolute(ones, kernel, Method::ZeroOutOfBounds, 2, 3), 0.0f);
    EXPECT_EQ(ArrayExtensions::Convolute(ones, kernel, static_cast<Method>(1), 2, 2), 0.0f);

    // A kernel picking its [0, 0] cell reads the grid up-left of the point: not flipped.
    FloatGrid a = Counting(5, 4), pick(3, 3);
    pick(0, 0) = 1.0f;
    EXPECT_EQ(ArrayExtensions::Convolute(a, pick, Method::ZeroOutOfBounds, 2, 2), a(1, 1));

    FloatGrid res(5, 4, -1.0f);
    ArrayExtensions::Convolute(ones, kernel, Method::ZeroOutOfBounds, res);
    EXPECT_EQ(res(0, 0), 0.0f);
    EXPECT_EQ(res(1, 1), 9.0f);
    EXPECT_EQ(res(3, 2), 9.0f);
    EXPECT_EQ(res(3, 3), 0.0f);
}
