/*
 * Turns a pixel rectangle of a texture into what a renderer needs: a quad in world units placed
 * around the pivot, and the matching texture coordinates. Create settles the rectangle, pivot and
 * scale; bounds and uvRect work their results out from those fields on each call.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    auto s = std::make_unique<Sprite>();
    s->m_texture = Handle<Texture2D>(texture);
    Rect r = rect;
    if (texture) {
        const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        const float x0 = Mathf::Clamp(r.xMin(), 0.0f, w), y0 = Mathf::Clamp(r.yMin(), 0.0f, h);
        const float x1 = Mathf::Clamp(r.xMax(), 0.0f, w), y1 = Mathf::Clamp(r.yMax(), 0.0f, h);
        if (x0 != r.xMin() || y0 != r.yMin() || x1 != r.xMax() || y1 != r.yMax())
            Log::Warning("Sprite.Create: rect outside texture '" + texture->name() + "' was clipped");
        r = Rect::MinMaxRect(x0, y0, x1, y1);
        s->m_name = texture->name();
    }
    s->m_rect = r;
    s->m_pivot = pivot;
    // Zero, negative and NaN scales all fail the comparison and become 100, so bounds can divide
    // by the field.
    s->m_pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    s->m_border = border;
    return s;
}

Texture2D* Sprite::texture() const { return m_texture.Get(); }

Bounds Sprite::bounds() const {
    const Vector2 size(m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit);
    // Pivot (0, 0) on a 2 x 1 unit sprite puts the centre at (1, 0.5), which leaves the pivot on
    // the local origin.
    const Vector2 centre((0.5f - m_pivot.x) * size.x, (0.5f - m_pivot.y) * size.y);
    return Bounds(Vector3(centre.x, centre.y, 0.0f), Vector3(size.x, size.y, 0.0f));
}

Rect Sprite::uvRect() const {
    Texture2D* t = texture();
    if (!t) return Rect(0, 0, 1, 1);
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    return Rect(m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h);
}

}  // namespace engine
