/*
 * Applies the manager's colours to one object when it is enabled or a palette load is announced.
 * Both routes end in ChangeColors, which sets the sprite's or graphic's own colour and then the
 * material properties, reading colours back from the manager instead of from the event's palette.
 * The target accessors fill empty handles on first use. The material methods further down edit the
 * same lists that the recolouring reads.
 */
#include "Corvane/Modules/ColorPalette/ColorPaletteLinker.h"

#include <string>
#include <vector>

#include "Corvane/Modules/ColorPalette/ColorPaletteManager.h"
#include "Corvane/Modules/Extensions/Materials.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane {

void ColorPaletteLinker::OnEnable() {
    m_subscription =
        ColorPaletteManager::OnColorsChanged.Subscribe([this](ColorPaletteData* p) { ChangeColors(p); }, this);
    // A palette may have been loaded while this was disabled and unsubscribed, so waiting for the
    // next event would leave old colours showing.
    ChangeColors();
}

void ColorPaletteLinker::OnDisable() { m_subscription.Reset(); }

void ColorPaletteLinker::ChangeColors(ColorPaletteData*) {
    ChangeObjectColor();
    ChangeMaterialsColor();
}

// Each target is the authored one or, failing that, the one on this object, looked up once.
engine::SpriteRenderer* ColorPaletteLinker::SpriteRenderer() {
    // The flag is set even when the search finds nothing, so a component added later is not picked
    // up unless the handle is assigned.
    if (!m_SpriteRenderer && !m_spriteLooked) {
        m_spriteLooked = true;
        m_SpriteRenderer = GetComponent<engine::SpriteRenderer>();
    }
    return m_SpriteRenderer.Get();
}

engine::Graphic* ColorPaletteLinker::Graphic() {
    if (!m_Graphic && !m_GraphicLooked) {
        m_GraphicLooked = true;
        m_Graphic = GetComponent<engine::Graphic>();
    }
    return m_Graphic.Get();
}

engine::Renderer* ColorPaletteLinker::Renderer() {
    if (!m_Renderer && !m_RendererLooked) {
        m_RendererLooked = true;
        m_Renderer = GetComponent<engine::Renderer>();
    }
    return m_Renderer.Get();
}

void ColorPaletteLinker::ChangeObjectColor() {
    // Without a manager the lookup would answer white; leaving here keeps the object's own colour.
    if (!ColorPaletteManager::Instance()) return;
    engine::SpriteRenderer* sprite = SpriteRenderer();
    engine::Graphic* graphic = Graphic();
    if (!sprite && !graphic) return;
    const engine::Color color = ColorPaletteBase::GetTargetPaletteColorWithID(m_ColorID);
    if (sprite && m_ChangeSpriteColor) sprite->SetColor(color);
    if (graphic && m_ChangeGraphicColor) graphic->SetColor(color);
}

void ColorPaletteLinker::ChangeMaterialsColor() {
    if (!ColorPaletteManager::Instance()) return;
    engine::SpriteRenderer* sprite = SpriteRenderer();
    engine::Graphic* graphic = Graphic();
    engine::Renderer* renderer = Renderer();
    const bool flat = (sprite || graphic) && m_UseMaterial;
    // The search for a Renderer can return the object's sprite renderer, which must count as flat:
    // with m_UseMaterial off it would otherwise have its materials recoloured as a mesh.
    const bool mesh = renderer && !dynamic_cast<engine::SpriteRenderer*>(renderer);
    if (!flat && !mesh) return;
    auto& v = m_ColorPaletteBaseVariables;
    // Filled on first use and then kept, so later changes to the target's materials go unnoticed.
    // Flags and indexes are not sized here; SetMaterialColors does nothing unless their counts
    // match.
    if (v.m_Materials.empty()) {
        if (renderer) {
            for (engine::Material* m : renderer->sharedMaterials()) v.m_Materials.emplace_back(m);
        } else if (graphic) {
            v.m_Materials.emplace_back(graphic->material());
        }
    }
    ColorPaletteBase::SetMaterialColors(v.m_Materials, v.m_ChangeMaterialsColor, v.m_ColorIDs, v.m_ColorsIndexes);
}

void ColorPaletteLinker::GetMaterialsFromTarget() {
    auto& v = m_ColorPaletteBaseVariables;
    if (engine::Renderer* renderer = Renderer()) {
        v.m_Materials.clear();
        for (engine::Material* m : renderer->sharedMaterials()) v.m_Materials.emplace_back(m);
    } else if (engine::Graphic* graphic = Graphic()) {
        v.m_Materials = {engine::Handle<engine::Material>(graphic->material())};
    } else {
        return;
    }
    // Ids, indexes and flags stay with their position, not with a material: if the target's two
    // materials swapped places, each now takes the other's settings.
    const std::size_t n = v.m_Materials.size();
    v.m_ColorIDs.resize(n);
    v.m_ColorsIndexes.resize(n, 0);
    v.m_ChangeMaterialsColor.resize(n, false);
}

void ColorPaletteLinker::SetMaterialsToTarget() {
    const auto& list = m_ColorPaletteBaseVariables.m_Materials;
    if (list.empty()) return;
    if (engine::Renderer* renderer = Renderer()) {
        std::vector<engine::Material*> materials;
        materials.reserve(list.size());
        // Empty handles go in as null, so that each material keeps its slot number.
        for (const auto& m : list) materials.push_back(m.Get());
        renderer->SetSharedMaterials(materials);
    } else if (engine::Graphic* graphic = Graphic()) {
        graphic->SetMaterial(list.front().Get());
    }
}

int ColorPaletteLinker::RestoreOriginalMaterials() {
    int restored = 0;
    for (auto& entry : m_ColorPaletteBaseVariables.m_Materials) {
        engine::Material* m = entry.Get();
        if (!m) continue;
        engine::Material* source = Materials::FindOriginalMaterial(m, std::string(MATERIAL_INSTANCE_NAME));
        // A material that is its own source is no copy; skipping it keeps the count to real
        // replacements.
        if (!source || source == m) continue;
        entry = engine::Handle<engine::Material>(source);
        ++restored;
    }
    if (restored > 0) SetMaterialsToTarget();
    return restored;
}

void ColorPaletteLinker::VisitFields(engine::FieldVisitor& v) {
    v("m_ColorID", m_ColorID);
    v("m_SpriteRenderer", m_SpriteRenderer);
    v("m_Graphic", m_Graphic);
    v("m_ChangeSpriteColor", m_ChangeSpriteColor);
    v("m_ChangeGraphicColor", m_ChangeGraphicColor);
    v("m_UseMaterial", m_UseMaterial);
    v("m_IsMaterialInitialize", m_IsMaterialInitialize);
    v("m_Renderer", m_Renderer);
    v("m_ColorPaletteBaseVariables", m_ColorPaletteBaseVariables);
}

}  // namespace Corvane
