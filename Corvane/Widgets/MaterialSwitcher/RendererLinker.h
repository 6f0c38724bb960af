#pragma once
// Sits beside a renderer and remembers the shared materials it was authored with, so that a
// switch can put one material on every slot and later give the authored ones back.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace Corvane {

class RendererLinker : public engine::Component {
public:
    void Awake() override { Link(); }

    // Every slot of the renderer gets `material`; the number of slots stays.
    void SwitchMaterial(engine::Material* material);
    // The remembered materials, slot by slot.
    void ResetMaterial();

    engine::Renderer* renderer() const { return m_Renderer.Get(); }

private:
    // Finds the renderer and takes its materials, once.
    void Link();

    engine::Handle<engine::Renderer> m_Renderer;
    std::vector<engine::Handle<engine::Material>> m_defaultMaterials;
    bool m_linked = false;
};

}  // namespace Corvane
