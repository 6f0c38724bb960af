#pragma once
// Recolours its object from the palette manager's colours: a sprite renderer's or UI graphic's
// own colour from m_ColorID, and colour properties of its materials from its own lists. It
// follows every palette load while enabled and takes the current colours when enabled.
#include <string>
#include <string_view>

#include "Corvane/Modules/ColorPalette/ColorPaletteBase.h"
#include "Corvane/Modules/ColorPalette/ColorPaletteData.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace Corvane {

class ColorPaletteLinker : public engine::Component {
public:
    static constexpr std::string_view MATERIAL_INSTANCE_NAME = " (ColorPalette)";
    static constexpr std::string_view NULL_REF = "null";

    std::string m_ColorID;
    engine::Handle<engine::SpriteRenderer> m_SpriteRenderer;
    engine::Handle<engine::Graphic> m_Graphic;
    bool m_ChangeSpriteColor = true;
    bool m_ChangeGraphicColor = true;
    bool m_UseMaterial = false;
    bool m_IsMaterialInitialize = false;  // authoring flag
    engine::Handle<engine::Renderer> m_Renderer;
    ColorPaletteBase::ColorPaletteBaseVariables m_ColorPaletteBaseVariables;

    bool UseMaterial() const { return m_UseMaterial; }
    void SetUseMaterial(bool value) { m_UseMaterial = value; }

    void OnEnable() override;
    void OnDisable() override;

    // Follows OnColorsChanged (the palette itself is not needed).
    void ChangeColors(ColorPaletteData* palette = nullptr);

    void VisitFields(engine::FieldVisitor& v);

private:
    engine::SpriteRenderer* SpriteRenderer();
    engine::Graphic* Graphic();
    engine::Renderer* Renderer();
    void ChangeObjectColor();
    void ChangeMaterialsColor();

    engine::Subscription m_Subscription;
    bool m_SpriteLooked = false, m_GraphicLooked = false, m_RendererLooked = false;
};

}  // namespace Corvane
