// Scene "geometry" as a user sees it: the voxel cube opened by the sphere dug at its centre, and
// the walled plate with a hole where the disk was dug, which a ray passes through.
#include <gtest/gtest.h>

#include "Corvane/Modules/MarchingCubes/MarchingCubesGrid.h"
#include "Corvane/Modules/MarchingCubes/MarchingCubesGridChunk.h"
#include "Corvane/Modules/MarchingSquares/MarchingSquaresGrid.h"
#include "Corvane/Modules/MarchingSquares/MarchingSquaresGridChunk.h"
#include "apps/demos/DemoSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds the scene on a null device, so the test judges voxel values, triangle lists and ray casts
// instead of pixels. Two frames run before the test body reads any of them.
class GeometryScene : public ::testing::Test {
protected:
    GeometryScene() {
        engine::RegisterRenderTypes();
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(9, 16)));
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
        demos::MakeDemoSetup("geometry").buildScene(app.world());
        app.RunFrame();
        app.RunFrame();
    }
    ~GeometryScene() override {
        // The world quits while the device is still set; app is destroyed only after this body.
        app.world().Quit();
        engine::Graphics::Shutdown();
    }
    engine::AppWorld app;
};

TEST_F(GeometryScene, TheCubeIsOpenedAndThePlateHoled) {
    GameObject* voxels = GameObject::Find("Voxels");
    ASSERT_NE(voxels, nullptr);
    auto* cubes = voxels->GetComponent<Corvane::MarchingCubesGrid>();
    ASSERT_NE(cubes, nullptr);
    const engine::Vector3Int dims = cubes->MapDimensions();
    EXPECT_EQ(dims, engine::Vector3Int(25, 25, 25));
    // Indices run from 0 to 24, so 12 is the middle on each axis. The value there is dug down to
    // 0, while an untouched corner still holds 2.
    EXPECT_EQ(cubes->GetVertex(12, 12, 12), 0.0f);
    // (12, 12, 0) is the middle of one outer face, the part of that face nearest to the sphere's
    // centre.
    EXPECT_LT(cubes->GetVertex(12, 12, 0), 1.0f) << "the sphere reaches through the face";
    EXPECT_EQ(cubes->GetVertex(0, 0, 0), 2.0f) << "the corners stay";
    std::size_t triangles = 0;
    // Three entries make one triangle, hence the division; the sum runs over all chunks because
    // the surface is split between them.
    for (auto* chunk : cubes->Chunks()) triangles += chunk->m_Triangles.size() / 3;
    EXPECT_GT(triangles, 1000u);

    GameObject* plate = GameObject::Find("Plate");
    ASSERT_NE(plate, nullptr);
    auto* squares = plate->GetComponent<Corvane::MarchingSquaresGrid>();
    ASSERT_NE(squares, nullptr);
    // The point is given in the plate's own space and transformed, so the check holds however the
    // scene places or turns the plate.
    const Vector3 hole = plate->transform()->TransformPoint(Vector3(0.1f, 0.15f, 0.0f));
    const Vector3 through = plate->transform()->forward();
    engine::RaycastHit hit;
    // The ray starts 3 units before the plate's plane and is 6 long, so it ends 3 units behind it
    // and has to cross the plane.
    EXPECT_FALSE(engine::Physics::Raycast(hole - through * 3.0f, through, hit, 6.0f)) << "through the hole";
    // The counterpart to the miss above: the same ray through an undug spot must hit, which rules
    // out a plate that has no collider at all.
    const Vector3 solid = plate->transform()->TransformPoint(Vector3(-0.3f, -0.3f, 0.0f));
    EXPECT_TRUE(engine::Physics::Raycast(solid - through * 3.0f, through, hit, 6.0f));
    std::size_t walls = 0;
    // The walls are in the second triangle list. Its raw entries are summed without dividing by
    // three, as the test only asks whether there are any.
    for (auto* chunk : squares->Chunks()) walls += chunk->m_Triangles[1].size();
    EXPECT_GT(walls, 0u);
}

}  // namespace
