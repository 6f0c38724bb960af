/*
 * Assembles the scene step by step and wires by hand the references between components. The
 * constructor resets the recorded audio and haptic calls and adds the library; a test then calls
 * BuildRunner and GrassGroup as needed and moves time on with Run. Both builders keep their root
 * inactive until its references are set, then activate it and run one frame so that Start has
 * happened on return. The fixture owns the textures and shape data that the grass patches point
 * at, while the component pointers it keeps are plain references into the world.
 */
#pragma once
// A small run built in code: the library, a runner with its motion components and the cutting
// tool in front of it, and grass patches with colliders on the grass layer. Frames are physics
// steps long, so every frame runs exactly one cut.
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Game/Vibration/VibrationManager.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Grass/GrassGroupBehaviour.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/RunTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace runtest {

using namespace Run;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

inline constexpr float kStep = 0.02f;
inline constexpr int kGrassLayer = 6;

class RunScene : public ::testing::Test {
protected:
    RunScene() {
        RegisterRunTypes();
        // These recordings are static and outlive a single test, so calls left by an earlier one
        // would otherwise be counted here.
        Corvane::AudioManager::RecordedCalls() = {};
        engine::Haptics::ClearCalls();
        GameObject::Create("Vibrations")->AddComponent<VibrationManager>();
        library = GameObject::Create("Library")->AddComponent<Library>();
        library->m_PlayerForwardSpeed = 8.0f;
        library->m_PlayerCuttingGrassForwardSpeed = 5.0f;
        library->m_BladeSizeMin = 0.5f;
    }

    // The runner at the origin; the tool's blade centre 1 unit ahead of it.
    void BuildRunner() {
        GameObject* root = GameObject::Create("Character");
        // Inactive while being assembled: components added to an active object would wake before
        // the references below are set.
        root->SetActive(false);
        character = root->AddComponent<CharacterModel>();
        forward = root->AddComponent<MoveForward>();
        lateral = root->AddComponent<MoveLateral>();
        character->m_MoveForward = forward;
        character->m_MoveLateral = lateral;
        // The fixture builds no ground, so a ground check would find nothing under the runner.
        character->m_CheckGround = false;
        GameObject* toolObject = GameObject::Create("Tool", root->transform());
        tool = toolObject->AddComponent<CuttingObjectBehaviour>();
        auto child = [toolObject](const char* name) {
            return GameObject::Create(name, toolObject->transform())->transform();
        };
        center = child("BladeCenter");
        center->SetLocalPosition(Vector3(0, 0, 1));
        tool->m_BladeCenter = center;
        tool->m_Blade = child("Blade");
        tool->m_Container = child("Container");
        tool->m_Container->SetLocalPosition(Vector3(0, 0, 0.5f));
        tool->m_ExtendedBar = child("Bar");
        tool->m_Trigger = child("Trigger");
        tool->m_SpinBladeEffect = child("Spin");
        blades = toolObject->AddComponent<MultiBladeManager>();
        tool->m_BladeManager = blades;
        // This and the scale animation last 0.1 s, five frames of kStep; a test must run at least
        // that long to see them finish.
        tool->m_WaitGrassResetDuration = 0.1f;
        tool->m_ScaleAnimationDuration = 0.1f;
        character->m_CuttingObjectBehaviour = tool;
        root->SetActive(true);
        world.RunFrames(1, kStep);  // Starts
    }

    // All 64 pixels are alike, so it does not matter where or in which orientation the mask is
    // sampled.
    std::unique_ptr<engine::Texture2D> FullMask() {
        auto t = std::make_unique<engine::Texture2D>(8, 8, engine::TextureFormat::RGBAFloat, false);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) t->SetPixel(x, y, Color(1, 0, 0, 1));
        return t;
    }

    // A group of one sx by sz patch centred at `at`, with a box collider on the grass layer.
    GrassGroupBehaviour* GrassGroup(Vector3 at, float sx, float sz, int points, int forced = 0) {
        // Stored before use because the shape below takes a raw pointer to it. Later growth of the
        // vector moves the owners, not the textures, so earlier patches keep valid pointers.
        masks.push_back(FullMask());
        GameObject* groupObject = GameObject::Create("Group");
        groupObject->SetActive(false);
        groupObject->transform()->SetPosition(at);
        GameObject* go = GameObject::Create("Patch", groupObject->transform());
        go->SetLayer(kGrassLayer);
        GameObject* surface = GameObject::Create("Surface", go->transform());
        // Only the surface is scaled, so the collider on its parent is not stretched a second
        // time. Depth goes into y here but into z on the collider: a 2 by 6 patch gives (2, 6, 1)
        // and (2, 0.2, 6).
        surface->transform()->SetLocalScale(Vector3(sx, sz, 1));
        auto* renderer = surface->AddComponent<engine::MeshRenderer>();
        auto* grid = go->AddComponent<TextureToGridTool>();
        grid->m_GrassRenderer = renderer;
        auto shape = std::make_unique<GrassShapeScriptableObject>();
        shape->NoGrassTexture = masks.back().get();
        auto* patch = go->AddComponent<GrassBehaviour>();
        patch->m_Renderer = renderer;
        patch->m_TextureToGridTool = grid;
        patch->m_GrassShapeScriptableObject = shape.get();
        // One colour object serves all patches, so a test that changes it affects every group.
        patch->m_GrassColorScriptableObject = &colors;
        shapes.push_back(std::move(shape));
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(sx, 0.2f, sz));
        auto* group = groupObject->AddComponent<GrassGroupBehaviour>();
        group->m_AllGrassBehaviours.emplace_back(patch);
        group->m_NewQuantityPointValue = points;
        group->m_QuantityPointForcedValue = forced;
        groupObject->SetActive(true);
        // Steps the whole world, so a runner built earlier gets this frame too; the order of the
        // builder calls can shift its timing.
        world.RunFrames(1, kStep);  // the group's Start sums its patch
        return group;
    }

    // Rounds to the nearest frame: 0.1 / 0.02 may come out just under 5 in floats, and plain
    // truncation would then run 4 frames.
    void Run(float seconds) { world.RunFrames(static_cast<int>(seconds / kStep + 0.5f), kStep); }

    engine::World world;
    GrassColorScriptableObject colors;
    std::vector<std::unique_ptr<engine::Texture2D>> masks;
    std::vector<std::unique_ptr<GrassShapeScriptableObject>> shapes;
    Library* library = nullptr;
    // This and the pointers below stay null until BuildRunner has run; only the library is there
    // from the start.
    CharacterModel* character = nullptr;
    MoveForward* forward = nullptr;
    MoveLateral* lateral = nullptr;
    CuttingObjectBehaviour* tool = nullptr;
    MultiBladeManager* blades = nullptr;
    Transform* center = nullptr;
};

}  // namespace runtest
