#pragma once
// Axis-aligned rectangles: Rect (float, x/y the minimum corner) and RectInt.
//
// Contains includes the minimum edges and excludes the maximum ones; Overlaps needs a non-zero
// shared area. With allowInverse, rectangles of negative width or height are flipped first.
// Equality is exact.
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
    }

    Vector2 position() const { return {x, y}; }
    void SetPosition(Vector2 p) {
        x = p.x;
        y = p.y;
    }
    Vector2 size() const { return {width, height}; }
    void SetSize(Vector2 s) {
        width = s.x;
        height = s.y;
    }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // Moves the rectangle, keeping its size.
    void SetCenter(Vector2 c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    // Setting a minimum or maximum edge keeps the opposite edge in place.
    void SetMin(Vector2 v) {
        SetXMin(v.x);
        SetYMin(v.y);
    }
    void SetMax(Vector2 v) {
        SetXMax(v.x);
        SetYMax(v.y);
    }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return width + x; }
    float yMax() const { return height + y; }
    void SetXMin(float v) {
        float oldXMax = xMax();
        x = v;
        width = oldXMax - x;
    }
    void SetYMin(float v) {
        float oldYMax = yMax();
        y = v;
        height = oldYMax - y;
    }
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }

    bool Contains(Vector2 point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    bool Contains(Vector3 point) const { return Contains(Vector2(point.x, point.y)); }
    bool Contains(Vector3 point, bool allowInverse) const;
    bool Overlaps(Rect other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }
    bool Overlaps(Rect other, bool allowInverse) const;

    // Point at normalised coordinates (0..1, clamped) inside the rectangle, and back.
    static Vector2 NormalizedToPoint(Rect rectangle, Vector2 normalizedRectCoordinates);
    static Vector2 PointToNormalized(Rect rectangle, Vector2 point);

    friend constexpr bool operator==(Rect, Rect) = default;
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr RectInt() = default;
    constexpr RectInt(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr RectInt(Vector2Int position, Vector2Int size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    Vector2Int position() const { return {x, y}; }
    Vector2Int size() const { return {width, height}; }
    Vector2 center() const { return {static_cast<float>(x) + width / 2.0f, static_cast<float>(y) + height / 2.0f}; }
    // The edges of a RectInt with negative size still report the smaller coordinate as min.
    int xMin() const { return Mathf::Min(x, x + width); }
    int yMin() const { return Mathf::Min(y, y + height); }
    int xMax() const { return Mathf::Max(x, x + width); }
    int yMax() const { return Mathf::Max(y, y + height); }
    Vector2Int min() const { return {xMin(), yMin()}; }
    Vector2Int max() const { return {xMax(), yMax()}; }

    bool Contains(Vector2Int p) const { return p.x >= xMin() && p.y >= yMin() && p.x < xMax() && p.y < yMax(); }
    bool Overlaps(RectInt other) const {
        return other.xMin() < xMax() && other.xMax() > xMin() && other.yMin() < yMax() && other.yMax() > yMin();
    }
    // Clamps this rectangle to lie within bounds.
    void ClampToBounds(RectInt bounds);

    friend constexpr bool operator==(RectInt, RectInt) = default;
};

}  // namespace engine
