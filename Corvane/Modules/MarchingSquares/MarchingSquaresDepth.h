#pragma once
// Extrudes a marching-squares grid's shape along a depth vector: walls in a second submesh with
// their own material, and optionally back faces.
#include "Corvane/Modules/MarchingSquares/MarchingSquaresComponent.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace Corvane {

class MarchingSquaresDepth : public MarchingSquaresComponent {
public:
    engine::Vector3 m_DepthVector{0.0f, 0.0f, 1.0f};
    bool m_BackFaces = false;
    engine::Handle<engine::Material> m_DepthMaterial;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_DepthVector", m_DepthVector);
        v("m_BackFaces", m_BackFaces);
        v("m_DepthMaterial", m_DepthMaterial);
    }

    engine::Vector3 DepthVector() const { return m_DepthVector; }
    bool BackFaces() const { return m_BackFaces; }
    engine::Material* DepthMaterial() const { return m_DepthMaterial.Get(); }

    void Initialize() override {}
    void UpdateGrid() override {}
    std::string GetDebugString(int x, int y) const override {
        (void)x;
        (void)y;
        return {};
    }
};

}  // namespace Corvane
