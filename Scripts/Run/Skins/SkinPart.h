#pragma once
// The parts a skin is made of: the material slots that take the skin's colour (one slot of one
// renderer each), the renderers recoloured as a whole (every slot), and for a tool part the
// blade transform stretched with the blade. Slots are replaced in the renderer's shared list,
// so the part keeps using assets and no per-renderer copies are made.
#include <cstdint>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Run {

class SkinPart : public engine::Component {
public:
    struct MaterialChanger {
        engine::Handle<engine::Renderer> m_Renderer;
        std::int32_t m_MaterialID = 0;
        void VisitFields(engine::FieldVisitor& v) {
            v("m_Renderer", m_Renderer);
            v("m_MaterialID", m_MaterialID);
        }
    };

    std::vector<MaterialChanger> m_MaterialChanger;
    std::vector<engine::Handle<engine::Renderer>> m_AllSkinPart;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_MaterialChanger", m_MaterialChanger);
        v("m_AllSkinPart", m_AllSkinPart);
    }

    // Slot m_MaterialID of each changer's renderer; a slot past the renderer's list is skipped
    // with a warning.
    void SetMaterial(engine::Material* material);
    // Every slot of every whole-part renderer.
    void SetAllMaterial(engine::Material* material);
};

class CharacterSkinPart : public SkinPart {};

class CuttingObjectSkinPart : public SkinPart {
public:
    engine::Handle<engine::Transform> m_Blade;

    void VisitFields(engine::FieldVisitor& v) {
        SkinPart::VisitFields(v);
        v("m_Blade", m_Blade);
    }

    // Stretches the part's own blade along z to the blade size.
    void UpdateSizeExtension(float newSize) {
        engine::Transform* blade = m_Blade.Get();
        if (!blade) return;
        engine::Vector3 s = blade->localScale();
        s.z = newSize;
        blade->SetLocalScale(s);
    }
};

}  // namespace Run
