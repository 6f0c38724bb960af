#pragma once
// Draws a sprite as a quad in the object's x/y plane, tinted by `color`, optionally flipped,
// sorted among transparent draws by sorting layer and order. The material defaults to
// "Sprites/Default"; the sprite's texture reaches it as "_MainTex".
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class FieldVisitor;

class Mesh;
class Sprite;

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& other);
    ~SpriteRenderer() override;

    Sprite* sprite() const;
    void SetSprite(Sprite* sprite);
    Color color() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    bool flipX() const { return m_FlipX; }
    void SetFlipX(bool f) { m_FlipX = f; }
    bool flipY() const { return m_FlipY; }
    void SetFlipY(bool f) { m_FlipY = f; }

    Bounds bounds() const override;
    void Collect(DrawList& list) override;
    // Whether the quad's world box meets the list's frustum.
    bool MayBeSeen(const DrawList& list) override;

    // The serialized fields, for content, cloning and records.
    void VisitFields(FieldVisitor& v);

    Handle<Sprite> m_Sprite;
    Color m_Color = Color::white;
    bool m_FlipX = false;
    bool m_FlipY = false;

private:
    std::unique_ptr<Mesh> m_quad;
    MaterialPropertyBlock m_drawBlock;
};

}  // namespace engine
