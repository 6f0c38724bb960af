// The hierarchy of still boxes must find exactly the boxes a test of every box finds, in either
// layout (walked, or swept along a track), after items were taken out too.
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <random>

#include "engine/physics/detail/StaticBvh.h"
#include "engine/physics/geometry/Shapes.h"
#include "engine/physics/geometry2d/Shapes2D.h"

namespace engine::detail {
namespace {

using geometry::Aabb;

struct Layout {
    const char* label;
    int count;
    float length;  // along z
    float width;   // along x
    int strips;    // boxes as long as the track
    bool sweeps;
    // GoogleTest finds this by name and uses it to print the parameter, so a failing case shows
    // its label instead of raw bytes.
    friend void PrintTo(const Layout& l, std::ostream* os) { *os << l.label; }
};

class StillBoxes : public ::testing::TestWithParam<Layout> {
protected:
    // The fixed seed makes a run repeatable. Builds and queries draw from this one stream, so an
    // added draw shifts the boxes and queries that come after it.
    std::mt19937 rng{5};
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
};

// Squared distance from p to the box, as a ball query narrows by it.
float SqrDistance(const Aabb& b, Vector3 p) {
    // Clamping p into the box gives the nearest point of the box, which is p itself when p lies
    // inside, for a distance of 0. For a box from 0 to 1 on each axis and p = (3, 0.5, 0.5), q is
    // (1, 0.5, 0.5) and the result is 4.
    const Vector3 q = Vector3::Min(Vector3::Max(p, b.min), b.max);
    return (q - p).sqrMagnitude();
}

TEST_P(StillBoxes, FindWhatTestingEveryBoxFinds) {
    const Layout& l = GetParam();
    std::vector<StaticBvh<Aabb>::Item> items;
    for (int i = 0; i < l.count; ++i) {
        const Vector3 c(Uniform(-l.width, l.width), Uniform(0, 2), Uniform(0, l.length));
        // Each seventh box has no depth in z, so min.z equals max.z and flat boxes are covered
        // too.
        const Vector3 e(Uniform(0.1f, 1), Uniform(0.1f, 1), i % 7 == 0 ? 0.0f : Uniform(0.1f, 1.2f));
        items.push_back({{c - e, c + e}, static_cast<std::uint32_t>(i * 2)});  // ids need not be dense
    }
    // Strips reach 5 past both ends of the track. Their ids start at count * 2, above the largest
    // box id (count - 1) * 2, so no id is used twice.
    for (int i = 0; i < l.strips; ++i)
        items.push_back({{{-4, -1, -5}, {4, 0, l.length + 5}}, static_cast<std::uint32_t>(l.count * 2 + i)});
    // The reference list keeps the items in ascending id order. This is why want and wantBall need
    // no sort, while the results of the hierarchy are sorted before they are compared.
    const std::vector<StaticBvh<Aabb>::Item> all = items;
    StaticBvh<Aabb> bvh;
    bvh.Build(items);
    EXPECT_EQ(bvh.sweeps(), l.sweeps);

    std::vector<std::uint32_t> gone;
    std::size_t found = 0;
    for (int round = 0; round < 2; ++round) {
        for (int q = 0; q < 300; ++q) {
            const Vector3 at(Uniform(-l.width - 2, l.width + 2), Uniform(-1, 3), Uniform(-3, l.length + 3));
            // One query in ten is large, with a radius from 2 to 12, and the others stay about the
            // size of a box.
            const float r = q % 10 == 0 ? Uniform(2, 12) : Uniform(0.05f, 1.5f);
            const Aabb box{at - Vector3(r, r, r), at + Vector3(r, r, r)};
            const StaticBvh<Aabb>::Ball ball{at.x, at.y, at.z, r * r};
            std::vector<std::uint32_t> want, wantBall, got, gotBall;
            for (const auto& item : all) {
                if (std::find(gone.begin(), gone.end(), item.id) != gone.end() || !item.box.Overlaps(box)) continue;
                want.push_back(item.id);
                // The ball is narrower than its bounding box. An item whose nearest point is 0.9r
                // away on two axes overlaps the box, but its squared distance 1.62r² exceeds r²,
                // so it belongs in want and not in wantBall.
                if (SqrDistance(item.box, at) <= r * r) wantBall.push_back(item.id);
            }
            bvh.Overlapping(box, [&](std::uint32_t id) { got.push_back(id); });
            bvh.Overlapping(box, ball, [&](std::uint32_t id) { gotBall.push_back(id); });
            std::sort(got.begin(), got.end());
            std::sort(gotBall.begin(), gotBall.end());
            ASSERT_EQ(got, want) << "round " << round << " query " << q;
            ASSERT_EQ(gotBall, wantBall) << "round " << round << " query " << q;
            found += want.size();
        }
        // Take a third out, a strip among them.
        for (const auto& item : all)
            if (rng() % 3 == 0 || item.id == static_cast<std::uint32_t>(l.count * 2)) {
                // Removal follows the queries, so round 0 sees the full set and round 1 the
                // thinned one. The loop runs over the full list again in round 1, so Remove is
                // also called with ids that are already out.
                bvh.Remove(item.id);
                gone.push_back(item.id);
            }
    }
    // Two empty lists compare equal, so this total guards against queries that hit nothing. There
    // are 600 queries, and they must yield more than 300 hits.
    EXPECT_GT(found, 300u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, StillBoxes,
                         ::testing::Values(Layout{"Track", 500, 500, 3, 0, true},
                                           Layout{"TrackWithGroundStrips", 400, 400, 3, 3, true},
                                           Layout{"ShortTrack", 40, 40, 3, 1, true},
                                           Layout{"TrackWithTooManyStrips", 300, 300, 3, 20, false},
                                           Layout{"Field", 600, 40, 40, 0, false},
                                           Layout{"FewBoxes", 20, 40, 3, 0, false}),
                         [](const ::testing::TestParamInfo<Layout>& c) { return std::string(c.param.label); });

// Here the long axis is x, where the 3D layouts run along z, so the choice to sweep must not be
// tied to one axis.
TEST(StillBoxes2D, ATrackInThePlaneSweepsAndFindsWhatEveryBoxFinds) {
    std::mt19937 rng{3};
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<StaticBvh<geometry2d::Aabb2>::Item> items;
    for (std::uint32_t i = 0; i < 300; ++i) {
        const Vector2 c(uniform(0, 300), uniform(-3, 3));
        const Vector2 e(uniform(0.2f, 1), uniform(0.2f, 1));
        items.push_back({{c - e, c + e}, i});
    }
    const auto all = items;
    StaticBvh<geometry2d::Aabb2> bvh;
    bvh.Build(items);
    EXPECT_TRUE(bvh.sweeps());
    for (int q = 0; q < 300; ++q) {
        const Vector2 p(uniform(-2, 302), uniform(-4, 4));
        // The query box is a single point, the smallest one possible, and some points fall outside
        // the track.
        const geometry2d::Aabb2 box{p, p};
        std::vector<std::uint32_t> want, got;
        for (const auto& item : all)
            if (item.box.Overlaps(box)) want.push_back(item.id);
        bvh.Overlapping(box, [&](std::uint32_t id) { got.push_back(id); });
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, want) << "query " << q;
    }
}

}  // namespace
}  // namespace engine::detail
