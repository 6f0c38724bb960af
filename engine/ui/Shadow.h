#pragma once
// Mesh effects on the graphic of the same object.
//
// Shadow draws a copy of the geometry under it, moved by effectDistance and coloured
// effectColor (times the vertex alpha with useGraphicAlpha). Outline draws four such copies,
// moved diagonally by ±effectDistance.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    void ModifyMesh(VertexHelper& vh) override;
    // Turns one part's triangle list into the modified one.
    virtual void ModifyStream(std::vector<UIVertex>& stream) = 0;

    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }

protected:
    BaseMeshEffect() = default;
    BaseMeshEffect(const BaseMeshEffect&) = default;
    // Makes the graphic rebuild its geometry.
    void Refresh();
};

class Shadow : public BaseMeshEffect {
public:
    Color effectColor() const { return m_EffectColor; }
    void SetEffectColor(Color c);
    Vector2 effectDistance() const { return m_EffectDistance; }
    void SetEffectDistance(Vector2 d);
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void SetUseGraphicAlpha(bool on);

    void ModifyStream(std::vector<UIVertex>& stream) override;
    void VisitFields(FieldVisitor& v);

    Color m_EffectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 m_EffectDistance{1.0f, -1.0f};
    bool m_UseGraphicAlpha = true;

protected:
    // Appends to out a copy of stream, moved and recoloured.
    void AppendCopy(const std::vector<UIVertex>& stream, std::vector<UIVertex>& out, Vector2 offset) const;
};

class Outline : public Shadow {
public:
    void ModifyStream(std::vector<UIVertex>& stream) override;
};

}  // namespace engine
