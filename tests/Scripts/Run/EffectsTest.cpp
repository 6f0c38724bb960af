// The grass trail target and the cut-grass particles.
#include <gtest/gtest.h>

#include "Scripts/Run/Effects/BF_SetInteractiveShaderEffects.h"
#include "Scripts/Run/Effects/FXGrassSpawner.h"
#include "Scripts/Run/Effects/ParticleToTarget.h"
#include "Scripts/Run/Effects/RenderTextureManager.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using namespace Run;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Follows the target through a level change: the manager makes one, the level event replaces it,
// and a trail camera added afterwards must pick up the replacement and publish it to the shaders.
TEST(GrassTrail, EveryNewLevelGetsAFreshEmptyTargetThatTheTrailCameraPublishes) {
    engine::World world;
    auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    auto* manager = GameObject::Create("RenderTextureManager")->AddComponent<RenderTextureManager>();
    world.RunFrames(1, 0.02f);
    // A handle rather than a raw pointer, since it turns false when the texture is destroyed and
    // can still be tested after the level change.
    engine::Handle<engine::RenderTexture> first = manager->RenderTexture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 1024);
    EXPECT_EQ(first->height(), 1024);
    EXPECT_EQ(first->depth(), 0);
    EXPECT_TRUE(first->IsCreated());
    // Filling it with white makes a leftover trail detectable: the new target must read
    // transparent black at its centre.
    first->WriteCpu().Fill(Color(1, 1, 1, 1));  // a trail drawn during the level

    // No frame runs between the event and the checks, so the swap has to happen inside the call.
    levels->OnLevelCreated.Invoke();
    engine::RenderTexture* second = manager->RenderTexture();
    EXPECT_FALSE(first);  // released and gone
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ReadCpu().Get(512, 512), Color(0, 0, 0, 0));

    GameObject* trail = GameObject::Create("TrailCamera");
    trail->transform()->SetPosition(Vector3(0, 20, 40));
    auto* camera = trail->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(35.0f);
    auto* effects = trail->AddComponent<BF_SetInteractiveShaderEffects>();
    // The component needs a frame to take the target and set the shader globals; the size and
    // position it publishes are the ones given to this camera above.
    world.RunFrames(1, 0.02f);
    EXPECT_EQ(effects->Target(), second);
    EXPECT_EQ(camera->targetTexture(), second);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_OrthographicCamSize"), 35.0f);
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_GlobalEffectRT"), second);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_HasRT"), 1.0f);
    EXPECT_EQ(engine::Shader::GetGlobalVector("_Position"), engine::Vector4(0, 20, 40, 0));
}

TEST(CutParticles, BurstsKeepTheCellsHueAndSaturationWithARandomBrightness) {
    engine::World world;
    GameObject* root = GameObject::Create("FXGrass");
    // Kept inactive while the hierarchy is built, so the spawner wakes with both particle systems
    // already beneath it.
    root->SetActive(false);
    GameObject* mainObject = GameObject::Create("Main", root->transform());
    auto* main = mainObject->AddComponent<engine::ParticleSystem>();
    // Without play on awake, the particles counted below come from the spawn calls alone.
    main->m_PlayOnAwake = false;
    auto* secondary = GameObject::Create("Secondary", mainObject->transform())->AddComponent<engine::ParticleSystem>();
    secondary->m_PlayOnAwake = false;
    root->AddComponent<FXGrassSpawner>();
    root->SetActive(true);

    // Both ends share hue 0.3 and saturation 0.8 and differ only in brightness, 0.26 against 1, so
    // a random mix may change nothing but the brightness.
    const Color down = Color::HSVToRGB(0.3f, 0.8f, 0.26f);
    const Color up = Color::HSVToRGB(0.3f, 0.8f, 1.0f);
    // Each call emits one main and two secondary particles, hence 20 and 40. Repeating it also
    // samples the random brightness many times.
    for (int i = 0; i < 20; ++i) FXGrassSpawner::Spawn(Vector3(1, 0, 2), engine::Quaternion::identity, down, up);
    ASSERT_EQ(main->particleCount(), 20);
    ASSERT_EQ(secondary->particleCount(), 40);
    for (const auto* system : {main, secondary})
        for (const engine::Particle& p : system->particles()) {
            float h = 0, s = 0, v = 0;
            Color::RGBToHSV(p.startColor, h, s, v);
            EXPECT_NEAR(h, 0.3f, 1e-3f);
            EXPECT_NEAR(s, 0.8f, 1e-3f);
            // The small margins absorb the float error of converting the colour to RGB and back.
            EXPECT_GE(v, 0.26f - 1e-4f);
            EXPECT_LE(v, 1.0f + 1e-4f);
            EXPECT_FLOAT_EQ(p.startColor.a, 1.0f);
        }
}

// Checks both sides of the arrival: the component must stay enabled while its particle is under
// way and disable itself afterwards.
TEST(CutParticles, APullToTargetSwitchesItselfOffOnceItsParticlesArrive) {
    engine::World world;
    GameObject* go = GameObject::Create("Pull");
    go->SetActive(false);
    auto* system = go->AddComponent<engine::ParticleSystem>();
    system->m_PlayOnAwake = false;
    // With emission off, the single particle emitted by hand is the only one that has to arrive.
    system->m_EmissionEnabled = false;
    auto* pull = go->AddComponent<ParticleToTarget>();
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(0, 0, 1));
    pull->SetTarget(target->transform());
    pull->m_MoveSpeed = 10.0f;
    pull->m_DistanceMin = 0.05f;
    go->SetActive(true);
    engine::ParticleSystem::EmitParams at;
    at.SetPosition(Vector3::zero);
    // Starting at rest, the particle moves by the pull alone, which keeps the frame count
    // predictable.
    at.SetVelocity(Vector3::zero);
    system->Emit(at, 1);
    // Two frames cover at most 0.4 of the 1 unit, leaving 0.6, well outside the 0.05 arrival
    // distance. The full way takes about five frames, so ten more leave a margin.
    world.RunFrames(2, 0.02f);
    EXPECT_TRUE(pull->enabled());  // 0.2 units a frame: not there yet
    world.RunFrames(10, 0.02f);
    EXPECT_FALSE(pull->enabled());
}

}  // namespace
