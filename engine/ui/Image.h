#pragma once
// A sprite drawn in the rect.
//
// - Simple: the sprite stretched over the rect (preserveAspect: the largest rect of the sprite's
//   aspect that fits, placed by the pivot).
// - Sliced: nine slices from the sprite's border, corners unscaled (borders in canvas units are
//   border pixels / pixelsPerUnit); fillCenter leaves the middle in or out.
// - Tiled: like sliced, with the middle repeated at the sprite's size instead of stretched.
// - Filled: a part of the simple image: fillMethod Horizontal / Vertical / Radial90 / Radial180 /
//   Radial360 from fillOrigin, fillAmount in [0, 1], clockwise for the radial ones.
// Without a sprite the image is a plain quad of `color` (white texture).
// pixelsPerUnit = sprite pixels per unit / canvas reference pixels per unit * multiplier.
// alphaHitTestMinimumThreshold > 0 makes ray casts miss where the sprite's alpha is below it
// (readable textures, simple and filled images).
#include <span>

#include "engine/assets/EnumNames.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Sprite* sprite() const { return m_Sprite.Get(); }
    void SetSprite(Sprite* sprite);
    // Drawn instead of sprite while set (sprite-swap transitions).
    Sprite* overrideSprite() const { return m_overrideSprite.Get() ? m_overrideSprite.Get() : m_Sprite.Get(); }
    void SetOverrideSprite(Sprite* sprite);
    Type type() const { return m_Type; }
    void SetType(Type t) { Set(m_Type, t); }
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on) { Set(m_PreserveAspect, on); }
    bool fillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool on) { Set(m_FillCenter, on); }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m);
    float fillAmount() const { return m_FillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool on) { Set(m_FillClockwise, on); }
    int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { Set(m_FillOrigin, origin); }
    float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float v) { Set(m_PixelsPerUnitMultiplier, v > 0.01f ? v : 0.01f); }
    float alphaHitTestMinimumThreshold() const { return m_AlphaHitTestMinimumThreshold; }
    void SetAlphaHitTestMinimumThreshold(float v) { m_AlphaHitTestMinimumThreshold = v; }

    bool hasBorder() const;
    float pixelsPerUnit() const;
    Texture* mainTexture() const override;
    // Sizes the rect to the sprite's pixels (in canvas units).
    void SetNativeSize() override;
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    void VisitFields(FieldVisitor& v);

    Handle<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    float m_PixelsPerUnitMultiplier = 1.0f;
    float m_AlphaHitTestMinimumThreshold = 0.0f;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    template <class T> void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetVerticesDirty();
    }
    // The rect the sprite fills (preserveAspect applied).
    Rect DrawingRect() const;

    Handle<Sprite> m_overrideSprite;
};

std::span<const EnumName> EnumNames(Image::Type);
std::span<const EnumName> EnumNames(Image::FillMethod);

}  // namespace engine
