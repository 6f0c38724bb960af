#pragma once
// A sprite: a rectangle of a texture (pixels), a pivot (normalised within the rectangle), and
// how many texture pixels make one world unit.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture2D;

class Sprite : public Object {
public:
    Sprite() = default;
    // A rect outside the texture is clipped to it.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, const Rect& rect, Vector2 pivot = Vector2(0.5f, 0.5f),
                                          float pixelsPerUnit = 100.0f, Vector4 border = Vector4());

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    Texture2D* texture() const;
    const Rect& rect() const { return m_rect; }
    const Rect& textureRect() const { return m_rect; }
    // The pivot in pixels from the rect's bottom-left corner.
    Vector2 pivot() const { return Vector2(m_pivot.x * m_rect.width, m_pivot.y * m_rect.height); }
    Vector2 normalizedPivot() const { return m_pivot; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    // Left, bottom, right, top in pixels (for sliced images).
    Vector4 border() const { return m_border; }
    // Local bounds in world units, around the pivot.
    Bounds bounds() const;
    // The rect in normalised texture coordinates.
    Rect uvRect() const;

private:
    std::string m_name;
    Handle<Texture2D> m_texture;
    Rect m_rect;
    Vector2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = 100.0f;
    Vector4 m_border;
};

}  // namespace engine
