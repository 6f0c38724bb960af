#pragma once
// A texture (any, render textures included) drawn over the rect, sampling uvRect of it.
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    Texture* texture() const { return m_Texture.Get(); }
    void SetTexture(Texture* texture);
    Rect uvRect() const { return m_UVRect; }
    void SetUVRect(const Rect& r);
    Texture* mainTexture() const override;
    // Sizes the rect to the texture's pixels times the uv rect.
    void SetNativeSize() override;
    void VisitFields(FieldVisitor& v);

    Handle<Texture> m_Texture;
    Rect m_UVRect{0.0f, 0.0f, 1.0f, 1.0f};

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
};

}  // namespace engine
