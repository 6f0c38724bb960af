/*
 * Checks the meshes that AddFilled and AddSliced build for images. Each test lets one of them
 * write into a VertexHelper and then measures the result: Area adds up the triangles, and Covers
 * asks whether a point lies in one of them. Both helpers read the last part and need it to exist,
 * so a fill that should produce nothing is judged by vertexCount() instead. Areas and points hold
 * for any triangulation; the slice tests also count quads.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/ui/VertexHelper.h"
#include "engine/ui/detail/ImageGeometry.h"

namespace engine {
namespace {

using detail::FillKind;

// Twice the signed area of triangle o, a, b; the sign gives the turn direction, and zero means the
// three points are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Absolute values make the winding irrelevant, but overlapping triangles count twice, so a region
// drawn double shows up as too large an area.
float Area(const VertexHelper& vh) {
    float area = 0.0f;
    const auto& p = vh.parts().back();
    for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3)
        area += std::fabs(Cross(p.vertices[p.indices[i]].position, p.vertices[p.indices[i + 1]].position,
                                p.vertices[p.indices[i + 2]].position)) *
                0.5f;
    return area;
}

// A point is outside a triangle when the three edge tests disagree in sign, which works for both
// windings. A point on an edge counts as covered, so points expected to be outside must stay clear
// of the edges.
bool Covers(const VertexHelper& vh, Vector2 q) {
    const auto& p = vh.parts().back();
    for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        const Vector2 a = p.vertices[p.indices[i]].position, b = p.vertices[p.indices[i + 1]].position,
                      c = p.vertices[p.indices[i + 2]].position;
        const float d1 = Cross(a, b, q), d2 = Cross(b, c, q), d3 = Cross(c, a, q);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

struct FillCase {
    const char* name;
    FillKind kind;
    int origin;
    bool clockwise;
    float amount;
    float area;  // of the unit square
    // The area is the same for clockwise and counter fills, or for left and right, so these two
    // points are what tells them apart.
    Vector2 inside, outside;
};

TEST(ImageGeometryTest, FilledImagesCoverTheSweptPartOfTheRect) {
    const FillCase cases[] = {
        {"horizontal from left", FillKind::Horizontal, 0, true, 0.3f, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        {"horizontal from right", FillKind::Horizontal, 1, true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {"vertical from top", FillKind::Vertical, 1, true, 0.5f, 0.5f, {0.5f, 0.9f}, {0.5f, 0.1f}},
        {"radial 90 bottom left, clockwise", FillKind::Radial90, 0, true, 0.5f, 0.5f, {0.2f, 0.6f}, {0.6f, 0.2f}},
        {"radial 90 bottom left, counter", FillKind::Radial90, 0, false, 0.5f, 0.5f, {0.6f, 0.2f}, {0.2f, 0.6f}},
        {"radial 90 top right, clockwise", FillKind::Radial90, 2, true, 0.5f, 0.5f, {0.83f, 0.53f}, {0.5f, 0.83f}},
        {"radial 180 bottom, clockwise", FillKind::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"radial 180 left, counter", FillKind::Radial180, 1, false, 0.5f, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {"radial 360 bottom, clockwise", FillKind::Radial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        {"radial 360 bottom, counter", FillKind::Radial360, 0, false, 0.25f, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
        {"radial 360 top, an eighth", FillKind::Radial360, 2, true, 0.125f, 0.125f, {0.6f, 0.9f}, {0.4f, 0.9f}},
        {"radial 360 right, three quarters",
         FillKind::Radial360,
         1,
         true,
         0.75f,
         0.75f,
         {0.25f, 0.25f},
         {0.75f, 0.75f}},
        {"full", FillKind::Radial360, 3, false, 1.0f, 1.0f, {0.01f, 0.99f}, {2.0f, 2.0f}},
    };
    // An eighth from the top is a 45 degree sweep that cuts out the triangle (0.5, 0.5), (0.5, 1),
    // (1, 1), with area 0.125. It holds (0.6, 0.9) but not the mirrored (0.4, 0.9). A full image
    // leaves no free point in the rect, hence (2, 2).
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        VertexHelper vh;
        detail::AddFilled(vh, Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), Color::white, c.kind, c.amount, c.origin,
                          c.clockwise);
        EXPECT_NEAR(Area(vh), c.area, 1e-4f);
        EXPECT_TRUE(Covers(vh, c.inside));
        EXPECT_FALSE(Covers(vh, c.outside));
    }
    VertexHelper empty;
    detail::AddFilled(empty, Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), Color::white, FillKind::Radial360, 0.0f, 0, true);
    EXPECT_EQ(empty.vertexCount(), 0);
}

TEST(ImageGeometryTest, FillUVsFollowPositionsInTheSpriteRect) {
    VertexHelper vh;
    // The shifted rect and partial uv rect expose a lost offset or scale: position (0, 0) is
    // halfway on both axes, so its uv must be (0.5, 0.625).
    const Rect rect(-50, -20, 100, 40), uv(0.25f, 0.5f, 0.5f, 0.25f);
    detail::AddFilled(vh, rect, uv, Color::white, FillKind::Radial180, 0.37f, 2, false);
    ASSERT_GT(vh.vertexCount(), 0);
    for (const UIVertex& v : vh.parts().back().vertices) {
        const Vector2 n((v.position.x - rect.x) / rect.width, (v.position.y - rect.y) / rect.height);
        EXPECT_NEAR(v.uv0.x, uv.x + n.x * uv.width, 1e-5f);
        EXPECT_NEAR(v.uv0.y, uv.y + n.y * uv.height, 1e-5f);
    }
}

TEST(ImageGeometryTest, SlicesKeepCornersAndShrinkBordersThatDoNotFit) {
    VertexHelper vh;
    // 10-unit borders on a 100 x 50 rect: nine quads; corners keep their size.
    detail::AddSliced(vh, Rect(0, 0, 100, 50), Rect(0, 0, 1, 1), Vector4(10, 10, 10, 10),
                      Vector4(0.1f, 0.2f, 0.1f, 0.2f), Color::white, true);
    EXPECT_EQ(vh.vertexCount(), 9 * 4);
    EXPECT_NEAR(Area(vh), 5000.0f, 1e-2f);
    const UIVertex& corner = vh.parts().back().vertices[2];  // top right of the bottom-left quad
    EXPECT_NEAR(corner.position.x, 10.0f, 1e-5f);
    // The uv borders are 0.1 across and 0.2 up, so swapped components would fail here.
    EXPECT_NEAR(corner.uv0.y, 0.2f, 1e-5f);

    // With the last argument false the centre quad is left out, which leaves eight quads and a
    // hole in the middle.
    VertexHelper hollow;
    detail::AddSliced(hollow, Rect(0, 0, 100, 50), Rect(0, 0, 1, 1), Vector4(10, 10, 10, 10),
                      Vector4(0.1f, 0.1f, 0.1f, 0.1f), Color::white, false);
    EXPECT_EQ(hollow.vertexCount(), 8 * 4);
    EXPECT_FALSE(Covers(hollow, Vector2(50, 25)));

    VertexHelper squeezed;
    // 30 + 10 do not fit in 20: they shrink to 15 and 5, so the middle column vanishes.
    detail::AddSliced(squeezed, Rect(0, 0, 20, 100), Rect(0, 0, 1, 1), Vector4(30, 0, 10, 0), Vector4(0.3f, 0, 0.1f, 0),
                      Color::white, true);
    EXPECT_NEAR(Area(squeezed), 2000.0f, 1e-2f);
    // The area is 2000 wherever the columns split, so the shrunken border, 30 * 20 / 40 = 15, has
    // to be looked for among the vertices.
    bool sawSplit = false;
    for (const UIVertex& v : squeezed.parts().back().vertices)
        sawSplit = sawSplit || std::fabs(v.position.x - 15.0f) < 1e-4f;
    EXPECT_TRUE(sawSplit);
}

}  // namespace
}  // namespace engine
