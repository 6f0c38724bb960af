#pragma once
// The per-object draw state of a UI graphic: a tint that multiplies the graphic's colour (what
// colour transitions and fades animate, so the graphic's own colour stays as authored) and a
// cull flag. Changing either redraws the canvas but does not rebuild the graphic's geometry.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class FieldVisitor;

class CanvasRenderer : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color);
    float GetAlpha() const { return m_color.a; }
    void SetAlpha(float alpha);
    // A culled renderer draws nothing and takes no ray casts.
    bool cull() const { return m_cull; }
    void SetCull(bool cull);
    // Draws nothing while the tint (times the canvas groups) is fully transparent.
    bool cullTransparentMesh() const { return m_CullTransparentMesh; }
    void SetCullTransparentMesh(bool on) { m_CullTransparentMesh = on; }

    void VisitFields(FieldVisitor& v);

    bool m_CullTransparentMesh = true;

private:
    Color m_color = Color::white;
    bool m_cull = false;
};

}  // namespace engine
