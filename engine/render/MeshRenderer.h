#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials.
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void Collect(DrawList& list) override;
    bool keepsDraws() const override { return true; }
    const Mesh* keptMesh() const override;

private:
    MeshFilter* Filter() const;
    mutable Handle<MeshFilter> m_filter;
};

}  // namespace engine
