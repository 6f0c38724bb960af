/*
 * Draws one quad with a texture, a uv rect and the graphic's color, marking what has to be rebuilt
 * when a setting really changes.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/detail/ImageGeometry.h"

namespace engine {

void RawImage::SetTexture(Texture* texture) {
    if (m_Texture.Get() == texture) return;
    m_Texture = texture;
    SetMaterialDirty();
    SetVerticesDirty();
}

void RawImage::SetUVRect(const Rect& r) {
    if (r == m_UVRect) return;
    m_UVRect = r;
    SetVerticesDirty();
}

Texture* RawImage::mainTexture() const {
    if (Texture* t = m_Texture.Get()) return t;
    return Texture2D::whiteTexture();
}

void RawImage::SetNativeSize() {
    Texture* t = m_Texture.Get();
    RectTransform* rt = rectTransform();
    if (!t || !rt) return;
    // With both anchors equal, the size delta is the size itself. A 256 by 128 texture with a uv
    // width of 0.5 then gives 128 by 128.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(
        Vector2(static_cast<float>(t->width()) * m_UVRect.width, static_cast<float>(t->height()) * m_UVRect.height));
}

void RawImage::OnPopulateMesh(VertexHelper& vh) { detail::AddSimple(vh, GetPixelAdjustedRect(), m_UVRect, m_Color); }

void RawImage::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v("m_Texture", m_Texture);
    v("m_UVRect", m_UVRect);
}

}  // namespace engine
