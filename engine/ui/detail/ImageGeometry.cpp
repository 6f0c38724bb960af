/*
 * Turns a rect, its uv area and a few settings into vertices appended to a VertexHelper, and keeps
 * nothing between calls. Plain images and linear fills become one quad, and sliced images up to
 * nine cells whose middle may be tiled. Radial fills are worked out in the unit square as a fan
 * around a centre. Each point is then mapped into rect and uv by the same interpolation, so the
 * texture stays where it was while the fill changes.
 */
#include "engine/ui/detail/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine::detail {
namespace {

// Above this many tiles the middle is drawn as one stretched quad, which bounds the vertices a
// tiny tile size can produce.
constexpr int kMaxTiles = 10000;

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return Vector2(a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y); }

void AddQuad(VertexHelper& vh, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color color) {
    vh.AddUIVertexQuad({UIVertex::Make(Vector3(p0.x, p0.y, 0.0f), color, Vector2(uv0.x, uv0.y)),
                        UIVertex::Make(Vector3(p0.x, p1.y, 0.0f), color, Vector2(uv0.x, uv1.y)),
                        UIVertex::Make(Vector3(p1.x, p1.y, 0.0f), color, Vector2(uv1.x, uv1.y)),
                        UIVertex::Make(Vector3(p1.x, p0.y, 0.0f), color, Vector2(uv1.x, uv0.y))});
}

// Adds a point of the unit square as a vertex of rect / uv.
int AddUnitPoint(VertexHelper& vh, const Rect& rect, const Rect& uv, Color color, Vector2 p) {
    // The same p places the vertex and its uv, so a cut shape shows the matching part of the
    // texture.
    const Vector2 pos = Lerp2(rect.min(), rect.max(), p);
    vh.AddVert(Vector3(pos.x, pos.y, 0.0f), color, Lerp2(uv.min(), uv.max(), p));
    return vh.currentVertCount() - 1;
}

// Where the ray from c at angle a (radians) leaves the unit square.
Vector2 Exit(Vector2 c, double a) {
    // For each axis, finds how far along the ray the side it heads for lies; the nearer one wins.
    // From (0.5, 0.5) at 0 degrees only x counts: t = 0.5, giving (1, 0.5).
    const double dx = std::cos(a), dy = std::sin(a);
    double t = 1e30;
    auto consider = [&t](double from, double d, double lo, double hi) {
        // A ray parallel to this axis's sides never reaches them, and dividing by a near-zero d
        // would give a meaningless distance.
        if (std::fabs(d) < 1e-12) return;
        const double bound = d > 0.0 ? hi : lo;
        const double tt = (bound - from) / d;
        // A side the start already lies on gives a distance of 0 and is passed over, so a centre
        // on an edge can still find the side opposite.
        if (tt > 1e-9 && tt < t) t = tt;
    };
    consider(c.x, dx, 0.0, 1.0);
    consider(c.y, dy, 0.0, 1.0);
    // With no side ahead the ray ends where it starts.
    if (t > 1e29) t = 0.0;
    const double x = std::clamp(static_cast<double>(c.x) + dx * t, 0.0, 1.0);
    const double y = std::clamp(static_cast<double>(c.y) + dy * t, 0.0, 1.0);
    return Vector2(static_cast<float>(x), static_cast<float>(y));
}

void AddRadial(VertexHelper& vh, const Rect& rect, const Rect& uv, Color color, Vector2 center, double startDeg,
               double spanDeg, float amount, bool clockwise) {
    // The sweep always runs by rising angle; clockwise only moves its start so that the far end
    // stays fixed. For start 0, span 90 and amount 0.5 it covers 0 to 45 degrees, or 45 to 90 when
    // clockwise.
    const double sweep = spanDeg * static_cast<double>(amount);
    const double from = clockwise ? startDeg + spanDeg - sweep : startDeg;
    const double a0 = from * M_PI / 180.0, a1 = (from + sweep) * M_PI / 180.0;
    std::vector<Vector2> poly;
    poly.push_back(Exit(center, a0));
    // Corners strictly inside the swept angle, in angle order.
    struct Corner {
        double angle;
        Vector2 p;
    };
    std::vector<Corner> inside;
    const std::array<Vector2, 4> corners = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};
    for (const Vector2& k : corners) {
        const double dx = k.x - center.x, dy = k.y - center.y;
        // A corner that is the centre itself has no direction and is already the hub of the fan.
        if (std::fabs(dx) < 1e-9 && std::fabs(dy) < 1e-9) continue;
        // atan2 answers within -180 to 180 degrees, so the angle is brought into the full turn
        // that begins at a0. With a0 at 270, the corner (1, 0) seen from the middle goes from -45
        // to 315.
        double a = std::atan2(dy, dx);
        while (a < a0) a += 2.0 * M_PI;
        while (a >= a0 + 2.0 * M_PI) a -= 2.0 * M_PI;
        // Corners on either end are left out because Exit already supplies those points.
        if (a > a0 + 1e-9 && a < a1 - 1e-9) inside.push_back(Corner{a, k});
    }
    // The list of corners starts at (0, 0) whatever the start angle, and the fan needs them in
    // sweep order to avoid crossing itself.
    std::sort(inside.begin(), inside.end(), [](const Corner& x, const Corner& y) { return x.angle < y.angle; });
    for (const Corner& k : inside) poly.push_back(k.p);
    poly.push_back(Exit(center, a1));

    // The centre is shared by the whole fan, so n outline points give n - 1 triangles. A quarter
    // of Radial360 from the bottom has the outline (0.5, 0), (1, 0), (1, 0.5), hence two
    // triangles.
    const int c = AddUnitPoint(vh, rect, uv, color, center);
    int prev = AddUnitPoint(vh, rect, uv, color, poly[0]);
    for (std::size_t i = 1; i < poly.size(); ++i) {
        const int cur = AddUnitPoint(vh, rect, uv, color, poly[i]);
        vh.AddTriangle(c, prev, cur);
        prev = cur;
    }
}

}  // namespace

void AddSimple(VertexHelper& vh, const Rect& rect, const Rect& uv, Color color) {
    AddQuad(vh, rect.min(), rect.max(), uv.min(), uv.max(), color);
}

void AddSliced(VertexHelper& vh, const Rect& rect, const Rect& uv, Vector4 border, Vector4 uvBorder, Color color,
               bool fillCenter, Vector2 tileSize) {
    // Borders that do not fit shrink together.
    const float bx = border.x + border.z, by = border.y + border.w;
    // Borders of 30 and 10 on a width of 20 scale by 0.5 to 15 and 5, leaving no middle. uvBorder
    // is not scaled, so the corners show their whole part of the sprite, squeezed.
    if (bx > rect.width && bx > 0.0f) {
        const float f = rect.width / bx;
        border.x *= f;
        border.z *= f;
    }
    if (by > rect.height && by > 0.0f) {
        const float f = rect.height / by;
        border.y *= f;
        border.w *= f;
    }
    // Four cut lines per axis, with positions and uvs under the same index; cell x lies between
    // lines x and x + 1.
    const float xs[4] = {rect.xMin(), rect.xMin() + border.x, rect.xMax() - border.z, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + border.y, rect.yMax() - border.w, rect.yMax()};
    const float us[4] = {uv.xMin(), uv.xMin() + uvBorder.x, uv.xMax() - uvBorder.z, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uvBorder.y, uv.yMax() - uvBorder.w, uv.yMax()};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            // Cells without area, such as those of a zero border or a middle squeezed out, add no
            // vertices.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
            const bool center = x == 1 && y == 1;
            if (center && !fillCenter) continue;
            if (center && tileSize.x > 0.0f && tileSize.y > 0.0f) {
                const float w = xs[2] - xs[1], h = ys[2] - ys[1];
                // Rounded up so that a cut tile covers the remainder: a width of 100 with tiles of
                // 40 gives 3, the last 20 wide and showing half the middle's uv width.
                const int nx = Mathf::CeilToInt(w / tileSize.x), ny = Mathf::CeilToInt(h / tileSize.y);
                // The product is taken in long long, since two large counts could overflow int
                // before the comparison.
                if (nx > 0 && ny > 0 && static_cast<long long>(nx) * ny <= kMaxTiles) {
                    for (int ix = 0; ix < nx; ++ix) {
                        for (int iy = 0; iy < ny; ++iy) {
                            const float x0 = xs[1] + static_cast<float>(ix) * tileSize.x;
                            const float y0 = ys[1] + static_cast<float>(iy) * tileSize.y;
                            const float x1 = Mathf::Min(x0 + tileSize.x, xs[2]),
                                        y1 = Mathf::Min(y0 + tileSize.y, ys[2]);
                            // A cut tile shows the matching part of the middle of the sprite.
                            const float fu = (x1 - x0) / tileSize.x, fv = (y1 - y0) / tileSize.y;
                            AddQuad(vh, Vector2(x0, y0), Vector2(x1, y1), Vector2(us[1], vs[1]),
                                    Vector2(us[1] + (us[2] - us[1]) * fu, vs[1] + (vs[2] - vs[1]) * fv), color);
                        }
                    }
                    // The tiles have covered the middle, so the stretched quad below must not be
                    // drawn over them.
                    continue;
                }
            }
            AddQuad(vh, Vector2(xs[x], ys[y]), Vector2(xs[x + 1], ys[y + 1]), Vector2(us[x], vs[y]),
                    Vector2(us[x + 1], vs[y + 1]), color);
        }
    }
}

void AddFilled(VertexHelper& vh, const Rect& rect, const Rect& uv, Color color, FillKind kind, float amount, int origin,
               bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f) return;
    if (kind == FillKind::Horizontal || kind == FillKind::Vertical) {
        // lo and hi are corners in the unit square. A horizontal fill of 0.3 with origin 1 runs
        // from x = 0.7 to 1; any other origin runs from 0 to 0.3.
        Vector2 lo(0.0f, 0.0f), hi(1.0f, 1.0f);
        const int axis = kind == FillKind::Horizontal ? 0 : 1;
        if (origin == 1)
            lo[axis] = 1.0f - amount;
        else
            hi[axis] = amount;
        AddQuad(vh, Lerp2(rect.min(), rect.max(), lo), Lerp2(rect.min(), rect.max(), hi), Lerp2(uv.min(), uv.max(), lo),
                Lerp2(uv.min(), uv.max(), hi), color);
        return;
    }
    // A full radial fill is the whole rect whatever its origin and direction, so one quad replaces
    // the fan.
    if (amount >= 1.0f) {
        AddSimple(vh, rect, uv, color);
        return;
    }
    // The origin indexes the four-entry tables below.
    origin = std::clamp(origin, 0, 3);
    if (kind == FillKind::Radial90) {
        // Centre and start angle belong together by index: the quarter turn from that angle must
        // open into the square. At (0, 1) it runs from 270 to 360 degrees, down to right.
        static const Vector2 centers[4] = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
        static const double starts[4] = {0.0, 270.0, 180.0, 90.0};
        AddRadial(vh, rect, uv, color, centers[origin], starts[origin], 90.0, amount, clockwise);
    } else if (kind == FillKind::Radial180) {
        static const Vector2 centers[4] = {Vector2(0.5f, 0), Vector2(0, 0.5f), Vector2(0.5f, 1), Vector2(1, 0.5f)};
        static const double starts[4] = {0.0, 270.0, 180.0, 90.0};
        AddRadial(vh, rect, uv, color, centers[origin], starts[origin], 180.0, amount, clockwise);
    } else {
        static const double starts[4] = {270.0, 0.0, 90.0, 180.0};
        AddRadial(vh, rect, uv, color, Vector2(0.5f, 0.5f), starts[origin], 360.0, amount, clockwise);
    }
}

}  // namespace engine::detail
