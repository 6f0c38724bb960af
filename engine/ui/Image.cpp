/*
 * Draws a sprite, or a plain coloured rect without one, as simple, sliced, tiled or filled
 * geometry. Setters mark the graphic dirty, and OnPopulateMesh later picks a geometry builder from
 * the type and feeds it rects, borders and UVs. Pixel sizes become local units through
 * pixelsPerUnit, which drawing, native size and preferred sizes share. DrawingRect is likewise
 * shared by drawing and the alpha hit test, so both see the sprite in the same place.
 */
#include "engine/ui/Image.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/detail/ImageGeometry.h"

namespace engine {

// As with the fill methods below, the span refers to a static table and stays valid after the
// return.
std::span<const EnumName> EnumNames(Image::Type) {
    using T = Image::Type;
    static constexpr EnumName names[] = {
        {"Simple", T::Simple}, {"Sliced", T::Sliced}, {"Tiled", T::Tiled}, {"Filled", T::Filled}};
    return names;
}
std::span<const EnumName> EnumNames(Image::FillMethod) {
    using F = Image::FillMethod;
    static constexpr EnumName names[] = {{"Horizontal", F::Horizontal},
                                         {"Vertical", F::Vertical},
                                         {"Radial90", F::Radial90},
                                         {"Radial180", F::Radial180},
                                         {"Radial360", F::Radial360}};
    return names;
}

// Setting the same sprite again costs nothing. A different one marks everything dirty, as it can
// change the texture and preferred size as well as the vertices.
void Image::SetSprite(Sprite* sprite) {
    if (m_Sprite.Get() == sprite) return;
    m_Sprite = sprite;
    SetAllDirty();
}

void Image::SetOverrideSprite(Sprite* sprite) {
    if (m_overrideSprite.Get() == sprite) return;
    m_overrideSprite = sprite;
    SetAllDirty();
}

void Image::SetFillMethod(FillMethod m) {
    if (m_FillMethod == m) return;
    m_FillMethod = m;
    // The origin is read together with the method, so it starts again at 0. Set the method first
    // and the origin after it, or the origin is lost; setting the same method leaves it alone.
    m_FillOrigin = 0;
    SetVerticesDirty();
}

// Values outside 0 to 1 are pulled in: 1.3 becomes 1.
void Image::SetFillAmount(float amount) { Set(m_FillAmount, Mathf::Clamp01(amount)); }

bool Image::hasBorder() const {
    const Sprite* s = overrideSprite();
    if (!s) return false;
    const Vector4 b = s->border();
    return b.x > 0.0f || b.y > 0.0f || b.z > 0.0f || b.w > 0.0f;
}

// Sprite pixels per local unit. A sprite at 200 on a canvas with reference 100 gives 2 with a
// multiplier of 1, so 64 pixels span 32 units. Without a sprite or canvas, 100 stands in; a
// reference of zero or less is replaced too, as it is a divisor.
float Image::pixelsPerUnit() const {
    float spritePpu = 100.0f;
    if (const Sprite* s = overrideSprite()) spritePpu = s->pixelsPerUnit();
    float reference = 100.0f;
    if (const Canvas* c = canvas()) reference = c->referencePixelsPerUnit();
    if (reference <= 0.0f) reference = 100.0f;
    return spritePpu / reference * m_PixelsPerUnitMultiplier;
}

// A missing sprite and a sprite without a texture both fall back to the white texture.
Texture* Image::mainTexture() const {
    if (const Sprite* s = overrideSprite())
        if (Texture2D* t = s->texture()) return t;
    return Texture2D::whiteTexture();
}

Rect Image::DrawingRect() const {
    Rect r = GetPixelAdjustedRect();
    const Sprite* s = overrideSprite();
    // Without a usable ratio on both sides the full rect is returned, which also keeps the
    // divisions below away from zero.
    if (!m_PreserveAspect || !s || s->rect().width <= 0.0f || s->rect().height <= 0.0f || r.width <= 0.0f ||
        r.height <= 0.0f)
        return r;
    const float spriteRatio = s->rect().width / s->rect().height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2(0.5f, 0.5f);
    // The sprite is relatively wider, so width stays and height shrinks. A 200 by 100 sprite in a
    // 100 by 100 rect gets height 50, and the freed 50 is split by the pivot: 0.5 moves it up by
    // 25, 0 leaves it at the bottom. The other branch does the same for width.
    if (spriteRatio > rectRatio) {
        const float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        const float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const Sprite* s = overrideSprite();
    const Rect uv = s ? s->uvRect() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
    switch (m_Type) {
        case Type::Simple: detail::AddSimple(vh, DrawingRect(), uv, m_Color); return;
        case Type::Filled:
            // The cast carries the number over unchanged, so FillMethod and detail::FillKind must
            // keep matching values.
            detail::AddFilled(vh, DrawingRect(), uv, m_Color, static_cast<detail::FillKind>(m_FillMethod), m_FillAmount,
                              m_FillOrigin, m_FillClockwise);
            return;
        case Type::Sliced:
        case Type::Tiled: {
            // Sliced and tiled images fill the whole rect; preserving the aspect applies only to
            // the two types above.
            const Rect r = GetPixelAdjustedRect();
            if (!s) {
                detail::AddSimple(vh, r, uv, m_Color);
                return;
            }
            const float ppu = pixelsPerUnit();
            const Vector4 b = s->border();
            const Texture2D* t = s->texture();
            const float tw = t && t->width() > 0 ? static_cast<float>(t->width()) : 1.0f;
            const float th = t && t->height() > 0 ? static_cast<float>(t->height()) : 1.0f;
            // The same border is needed in two measures: local units for positions and fractions
            // of the whole texture for UVs. With 16 pixels, ppu 2 and a texture 256 wide, that is
            // 8 units and 0.0625.
            const Vector4 border(b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu);
            const Vector4 uvBorder(b.x / tw, b.y / th, b.z / tw, b.w / th);
            Vector2 tile = Vector2::zero;
            // One tile is the sprite's centre without its borders: 64 pixels wide with borders of
            // 16 on both sides at ppu 2 gives 16 units. For sliced images it stays zero.
            if (m_Type == Type::Tiled)
                tile = Vector2((s->rect().width - b.x - b.z) / ppu, (s->rect().height - b.y - b.w) / ppu);
            // A sliced image without borders is just one stretched quad. A tiled one must go on
            // even without borders, since its centre still repeats.
            if (m_Type == Type::Sliced && !hasBorder()) {
                detail::AddSimple(vh, r, uv, m_Color);
                return;
            }
            detail::AddSliced(vh, r, uv, border, uvBorder, m_Color, m_FillCenter, tile);
            return;
        }
    }
}

void Image::SetNativeSize() {
    const Sprite* s = overrideSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    const float ppu = pixelsPerUnit();
    // Anchors are brought together first, because sizeDelta equals the real size only when they
    // coincide.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(s->rect().width / ppu, s->rect().height / ppu));
    SetAllDirty();
}

bool Image::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    // The limits are settled without reading a texture: at zero or below every point passes, and
    // above 1 no alpha can reach the threshold.
    if (m_AlphaHitTestMinimumThreshold <= 0.0f) return true;
    if (m_AlphaHitTestMinimumThreshold > 1.0f) return false;
    const Sprite* s = overrideSprite();
    const Texture2D* t = s ? s->texture() : nullptr;
    const RectTransform* rt = rectTransform();
    // When the alpha can't be looked up, the rect test alone decides and the point counts as a
    // hit. Sliced and tiled images end here too, as the straight mapping from rect to UV below
    // doesn't describe their pieces.
    if (!t || !rt || !t->isReadable() || (m_Type != Type::Simple && m_Type != Type::Filled)) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local)) return false;
    const Rect r = DrawingRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    const Rect uv = s->uvRect();
    // Maps the point's share of the drawn rect into the sprite's part of the texture: with r.x at
    // -50 and width 100, a local x of 0 is halfway across uv.
    const float u = uv.x + (local.x - r.x) / r.width * uv.width;
    const float v = uv.y + (local.y - r.y) / r.height * uv.height;
    // A u of exactly 1 on a texture 64 wide gives 64, one past the last pixel, so it is clamped to
    // 63.
    const int x = Mathf::Clamp(Mathf::FloorToInt(u * static_cast<float>(t->width())), 0, t->width() - 1);
    const int y = Mathf::Clamp(Mathf::FloorToInt(v * static_cast<float>(t->height())), 0, t->height() - 1);
    return t->GetPixel(x, y).a >= m_AlphaHitTestMinimumThreshold;
}

float Image::preferredWidth() const {
    const Sprite* s = overrideSprite();
    if (!s) return 0.0f;
    const float ppu = pixelsPerUnit();
    // Sliced and tiled images ask only for their two side borders, since the centre can take any
    // width: 16 + 16 pixels at ppu 2 give 16 units.
    if (m_Type == Type::Sliced || m_Type == Type::Tiled) return (s->border().x + s->border().z) / ppu;
    return s->rect().width / ppu;
}

float Image::preferredHeight() const {
    const Sprite* s = overrideSprite();
    if (!s) return 0.0f;
    const float ppu = pixelsPerUnit();
    // Same rule as for the width, with y and w as the vertical borders.
    if (m_Type == Type::Sliced || m_Type == Type::Tiled) return (s->border().y + s->border().w) / ppu;
    return s->rect().height / ppu;
}

// Graphic's fields come first. The override sprite is not visited, so it stays a runtime setting
// beside m_Sprite.
void Image::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v("m_Sprite", m_Sprite);
    v("m_Type", m_Type);
    v("m_PreserveAspect", m_PreserveAspect);
    v("m_FillCenter", m_FillCenter);
    v("m_FillMethod", m_FillMethod);
    v("m_FillAmount", m_FillAmount);
    v("m_FillClockwise", m_FillClockwise);
    v("m_FillOrigin", m_FillOrigin);
    v("m_PixelsPerUnitMultiplier", m_PixelsPerUnitMultiplier);
    v("m_AlphaHitTestMinimumThreshold", m_AlphaHitTestMinimumThreshold);
}

}  // namespace engine
