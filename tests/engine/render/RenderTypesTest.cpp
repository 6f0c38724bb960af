#include <gtest/gtest.h>

#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

TEST(RenderTypes, ContentCanNameComponentsAndAssets) {
    RegisterRenderTypes();
    RegisterRenderTypes();
    const TypeInfo* renderer = TypeRegistry::Find("MeshRenderer");
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->fullName, "Engine.MeshRenderer");
    ASSERT_NE(TypeRegistry::Find("Engine.ParticleSystem"), nullptr);

    LoadContext context("test");
    const AssetLoader* cube = AssetTypes::ForNamed("builtin:Cube");
    ASSERT_NE(cube, nullptr);
    LoadedAsset mesh = (*cube)(AssetSource{}, context);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(dynamic_cast<Mesh*>(mesh.object)->name(), "Cube");
    const AssetLoader* grass = AssetTypes::ForNamed("shader:Grass");
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ((*grass)(AssetSource{}, context).object, Shader::Find("Grass"));

    Texture2D source(3, 2);
    source.SetPixel(2, 1, Color::red);
    const std::string path = std::string(RENDER_TEST_OUTPUT) + "/kind.png";
    std::string error;
    ASSERT_TRUE(ImageConversion::WriteFile(path, source.EncodeToPNG(), error)) << error;
    AssetSource file;
    file.path = path;
    file.name = "kind";
    LoadedAsset loaded = AssetTypes::LoadFile(file, context);
    ASSERT_TRUE(loaded);
    auto* texture = dynamic_cast<Texture2D*>(loaded.object);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name(), "kind");
    EXPECT_EQ(texture->GetPixel(2, 1), Color::red);

    Log::Capture log;
    file.path = std::string(RENDER_TEST_OUTPUT) + "/missing.png";
    EXPECT_FALSE(AssetTypes::LoadFile(file, context));
    EXPECT_GT(context.errors(), 0u);
}

TEST(RenderTypes, InstantiateCopiesTheSerializedFields) {
    RegisterRenderTypes();
    World world;
    GameObject* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<Camera>();
    cam->SetFieldOfView(33.0f);
    cam->SetCullingMask(1 << 3);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->m_Bursts = {ParticleBurst{0.5f, 12, 2, 0.25f}};
    ps->m_StartColor = MinMaxColor(Color::red, Color::blue);
    GameObject* copy = Instantiate(go);
    auto* cam2 = copy->GetComponent<Camera>();
    ASSERT_NE(cam2, nullptr);
    EXPECT_EQ(cam2->fieldOfView(), 33.0f);
    EXPECT_EQ(cam2->cullingMask(), 1 << 3);
    auto* ps2 = copy->GetComponent<ParticleSystem>();
    ASSERT_EQ(ps2->m_Bursts.size(), 1u);
    EXPECT_EQ(ps2->m_Bursts[0].count, 12);
    EXPECT_EQ(ps2->m_StartColor.colorMax, Color::blue);
    EXPECT_EQ(ps2->m_StartColor.mode, MinMaxColor::Mode::TwoColors);
}

}  // namespace
}  // namespace engine
