/*
 * Checks sprite geometry and drawing order through a null device that records draws, and the mesh
 * a line renderer builds for a given camera position. The sprite test runs a whole world frame and
 * reads the recorded draws. The line test calls BuildMesh directly, so it needs neither a device
 * nor a camera object.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/backends/null/NullDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

TEST(Sprite, SizeAndPivotFollowPixelsPerUnitAndSpritesDrawInSortingOrder) {
    Texture2D atlas(256, 128);
    auto sprite = Sprite::Create(&atlas, Rect(0, 0, 200, 100), Vector2(0.0f, 0.0f), 100.0f);
    // 200 x 100 pixels at 100 pixels per unit give 2 x 1 units.
    EXPECT_EQ(sprite->bounds().size(), Vector3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(sprite->bounds().center, Vector3(1.0f, 0.5f, 0.0f));  // pivot at the bottom-left corner
    EXPECT_EQ(sprite->uvRect(), Rect(0, 0, 200.0f / 256.0f, 100.0f / 128.0f));

    auto device = std::make_unique<NullDevice>();
    // The unique_ptr is moved away on the next line, so this raw pointer is what the test reads
    // the draws through.
    NullDevice* null = device.get();
    Graphics::SetDevice(std::move(device));
    {
        // The inner scope ends the world while the device is still installed.
        World world;
        GameObject::Create("Camera")->AddComponent<Camera>()->transform()->SetPosition(Vector3(0, 0, -10));
        auto* back = GameObject::Create("back")->AddComponent<SpriteRenderer>();
        auto* front = GameObject::Create("front")->AddComponent<SpriteRenderer>();
        back->SetSprite(sprite.get());
        front->SetSprite(sprite.get());
        front->SetFlipX(true);
        front->SetColor(Color::red);
        back->SetSortingOrder(-1);
        // The camera is 10 units from back and 15 from front, so sorting by depth alone could not
        // be mistaken for the sorting order.
        front->transform()->SetPosition(Vector3(0, 0, 5));  // further away, but drawn on top by order
        world.RunFrames(1, 0.02f);
        ASSERT_EQ(null->draws().size(), 2u);
        EXPECT_EQ(null->draws()[0].sourceId, back->GetInstanceID());
        EXPECT_EQ(null->draws()[1].sourceId, front->GetInstanceID());
        EXPECT_EQ(null->draws()[0].shaderName, "Sprites/Default");
    }
    Graphics::SetDevice(nullptr);
}

TEST(LineRenderer, StripFacesTheCameraWithWidthsAndColoursAlongIt) {
    World world;
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetPositions({Vector3(0, 0, 0), Vector3(10, 0, 0)});
    line->SetStartWidth(2.0f);
    line->SetEndWidth(0.0f);
    line->SetStartColor(Color::red);
    line->SetEndColor(Color::blue);
    Mesh mesh;
    line->BuildMesh(mesh, Vector3(5, 0, -10));  // a camera in front, looking along +z
    // Each point gives a pair of vertices, one on either side of the line: 0 and 1 lie 2 apart at
    // the start, 2 and 3 coincide at the end. The single quad is two triangles, hence six indices.
    ASSERT_EQ(mesh.vertexCount(), 4);
    EXPECT_NEAR(Vector3::Distance(mesh.vertices()[0], mesh.vertices()[1]), 2.0f, 1e-5f);
    EXPECT_NEAR(mesh.vertices()[0].z, 0.0f, 1e-5f);  // widened across the view, not towards it
    EXPECT_NEAR(Vector3::Distance(mesh.vertices()[2], mesh.vertices()[3]), 0.0f, 1e-5f);
    EXPECT_EQ(mesh.colors()[0], Color::red);
    EXPECT_EQ(mesh.colors()[3], Color::blue);
    EXPECT_EQ(mesh.triangles().size(), 6u);

    line->SetUseWorldSpace(false);
    line->transform()->SetPosition(Vector3(0, 3, 0));
    line->SetLoop(true);
    line->SetPositions({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0)});
    line->BuildMesh(mesh, Vector3(0, 0, -10));
    // Three points plus the repeated first one make four pairs.
    EXPECT_EQ(mesh.vertexCount(), 8);  // closed: back to the first point
    // The points are local now: y runs from 0 to 1 and the transform adds 3, so the middle is near
    // 3.5. The tolerance leaves room for the line's width.
    EXPECT_NEAR(mesh.bounds().center.y, 3.5f, 0.6f);
}

}  // namespace
}  // namespace engine
