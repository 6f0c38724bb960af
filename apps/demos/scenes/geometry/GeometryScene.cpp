// "geometry": a voxel cube with a sphere dug out of its centre, wide enough to open every face,
// beside a marching-squares plate with depth walls and a disk dug through it, under a fixed
// camera.
#include "Corvane/Modules/MarchingCubes/MarchingCubesGrid.h"
#include "Corvane/Modules/MarchingCubes/MarchingCubesTypes.h"
#include "Corvane/Modules/MarchingSquares/MarchingSquaresGrid.h"
#include "Corvane/Modules/MarchingSquares/MarchingSquaresTypes.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace demos {
namespace {

// Digs the two grids once, at their own centres plus an offset, when the scene starts.
class GeometryDigs : public engine::Component {
public:
    engine::Handle<Corvane::MarchingCubesGrid> m_Cubes;
    float m_SphereRadius = 0.62f;
    engine::Handle<Corvane::MarchingSquaresGrid> m_Squares;
    engine::Vector3 m_DiskOffset;
    float m_DiskRadius = 0.2f;

    void Start() override {
        if (auto* cubes = m_Cubes.Get()) {
            cubes->Dig(cubes->transform()->position(), m_SphereRadius);
            cubes->UpdateGrid();
        }
        if (auto* squares = m_Squares.Get()) {
            squares->Dig(squares->transform()->TransformPoint(m_DiskOffset), m_DiskRadius);
            squares->UpdateGrid();
        }
    }
    void VisitFields(engine::FieldVisitor& v) {
        v("m_Cubes", m_Cubes);
        v("m_SphereRadius", m_SphereRadius);
        v("m_Squares", m_Squares);
        v("m_DiskOffset", m_DiskOffset);
        v("m_DiskRadius", m_DiskRadius);
    }
};

const DemoRegistration kGeometry{"geometry",
                                 "a voxel cube with a sphere dug out and a walled plate with a disk dug through it",
                                 [](engine::World& world) {
                                     engine::RegisterPhysicsTypes();
                                     Corvane::RegisterMarchingCubesTypes();
                                     Corvane::RegisterMarchingSquaresTypes();
                                     engine::SerializedTypes::Register<GeometryDigs>("Demos.GeometryDigs", "demos");
                                     LoadContentScene(world, "geometry", "Geometry.json");
                                 }};

}  // namespace
}  // namespace demos
