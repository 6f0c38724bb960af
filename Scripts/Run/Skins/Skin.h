#pragma once
// A model dressed by a skin: the part instances it made under its attachment points, and the
// colouring helpers its kinds share. Each kind (character, cutting tool; in the run or in the
// shop's preview) says how it builds and colours.
//
// Parts are made under a root with zero local position and no local rotation and take the
// root's layer (the preview models live on a layer of their own that only the preview camera
// films). An empty part template is skipped. Clearing hides the old parts at once and destroys
// them at the end of the frame, so a re-dress never shows two sets.
#include <vector>

#include "Scripts/Run/Skins/SkinPart.h"
#include "Scripts/Run/Skins/SkinScriptableObject.h"
#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Run {

class Skin : public engine::Component {
public:
    using Renderers = std::vector<engine::Handle<engine::Renderer>>;

    // Dresses the model again with the equipped skin of its kind.
    virtual void GameManager_OnSkinUpdated() = 0;
    virtual void Initialize(SkinScriptableObject* skin) = 0;

    // The instance, or nullptr for an empty template.
    SkinPart* AddObject(const SkinPart* skinPart, engine::Transform* root);
    void ClearObjects();
    static void SetSkinMaterial(const Renderers& renderers, engine::Material* material);
    static void SetMaterial(const Renderers& renderers, engine::Material* material) {
        SetSkinMaterial(renderers, material);
    }
    static void SetSkinPartsMaterials(const std::vector<engine::Handle<SkinPart>>& parts, engine::Material* material,
                                      bool allMaterials);
    void SetInstantiatedSkinPartsMaterials(engine::Material* material, bool allMaterials) {
        SetSkinPartsMaterials(m_InstantiatedSkinParts, material, allMaterials);
    }
    // The parts' colour slots and the given renderers.
    void InitializeMaterial(const Renderers& renderers, engine::Material* material);
    // Every slot of the parts' whole-part renderers becomes the library's GeneralMaterial.
    void ResetAnotherSkinPartMaterial();

    const std::vector<engine::Handle<SkinPart>>& InstantiatedSkinParts() const { return m_InstantiatedSkinParts; }

protected:
    std::vector<engine::Handle<SkinPart>> m_InstantiatedSkinParts;
    engine::Subscription m_SkinUpdated;
    // Set by the first build: a model dressed before its first frame keeps that dress.
    bool m_Dressed = false;
};

}  // namespace Run
