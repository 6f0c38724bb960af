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

    // Authoring aids over m_ColorPaletteBaseVariables' material list (nothing calls them in play).
    // Reads the target's materials into the list: every shared material of the renderer, else the
    // graphic's one material; nothing without either. The other three lists are cut or padded to
    // the new length (a new entry: no id, property 0, not recoloured), so they stay parallel.
    void GetMaterialsFromTarget();
    // Writes the list back: all of it as the renderer's shared materials, else its first entry as
    // the graphic's material. An empty list writes nothing, so a renderer never loses its slots.
    void SetMaterialsToTarget();
    // Puts back the materials that per-object copies (named "<name> (ColorPalette)") were made
    // from, entry by entry; an entry whose source is not loaded stays. When any was put back the
    // list is written to the target. Returns how many were.
    int RestoreOriginalMaterials();

    void VisitFields(engine::FieldVisitor& v);

private:
    engine::SpriteRenderer* SpriteRenderer();
    engine::Graphic* Graphic();
    engine::Renderer* Renderer();
    void ChangeObjectColor();
    void ChangeMaterialsColor();

    engine::Subscription m_subscription;
    bool m_spriteLooked = false, m_GraphicLooked = false, m_RendererLooked = false;
};

}  // namespace Corvane
