/*
 * Builds a small, fully known set of level templates in memory and hands them to a LevelCreator,
 * so tests need no content files. Constructing LevelContent registers the run types, makes the two
 * colours and the creator, then fills the creator's lists through MakeLevel, which assembles each
 * level from Child and AddBrick. Names, positions and lengths differ on purpose wherever a test
 * has to tell which choice was made. The order in which lists are filled is part of the contract,
 * since random draws index into them. No engine::World is created here.
 */
#pragma once
// Track pieces and level templates built in code, with known counts, for the level-creation
// tests: every draw of a level can be worked out from them.
#include <string>
#include <vector>

#include "Scripts/Run/Grass/GrassGroupBehaviour.h"
#include "Scripts/Run/Level/LevelCreator.h"
#include "Scripts/Run/Level/LevelInfo.h"
#include "Scripts/Run/Level/RandomObstacleController.h"
#include "Scripts/Run/RunTypes.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace runtest {

using namespace Run;
using engine::GameObject;
using engine::Vector3;

// The position is local to the parent. Returning the new object lets calls nest, so a component
// can be added in the same expression.
inline GameObject* Child(GameObject* parent, const std::string& name, Vector3 position = Vector3::zero,
                         bool active = true) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(position);
    go->SetActive(active);
    return go;
}

inline LevelBrick* AddBrick(GameObject* go, LevelBrickType type, Vector3 end) {
    auto* brick = go->AddComponent<LevelBrick>();
    brick->m_LevelBrickType = type;
    brick->m_EndBrickPosition = end;
    return brick;
}

// Owns the colours only; the creator and templates are held as plain pointers. Keep it alive as
// long as the creator may use its grass colours.
class LevelContent {
public:
    LevelContent() {
        RegisterRunTypes();
        for (int i = 0; i < 2; ++i) colors.push_back(std::make_unique<GrassColorScriptableObject>());
        colors[0]->SetName("ColorA");
        colors[1]->SetName("ColorB");
        creatorObject = GameObject::Create("Creator");
        creator = creatorObject->AddComponent<LevelCreator>();
        // Each MakeLevel call also appends to templates, which therefore holds LevelA, LevelB,
        // BonusA, MaxA, BumperA and BumperB in that order.
        for (const char* name : {"LevelA", "LevelB"}) creator->m_Levels.emplace_back(MakeLevel(name));
        creator->m_BonusLevels.emplace_back(MakeLevel("BonusA"));
        creator->m_MultiplierMaxLevels.emplace_back(MakeLevel("MaxA"));
        // Lengths 6 and 8 differ from each other and from the 5 of the bumper inside MakeLevel, so
        // a brick's end position alone tells which of the three it is.
        for (auto [name, length] : {std::pair{"BumperA", 6.0f}, std::pair{"BumperB", 8.0f}}) {
            GameObject* main = GameObject::CreateDetached(name);
            AddBrick(main, LevelBrickType::Bumper, Vector3(0, 0, length));
            templates.push_back(main);
            creator->m_MainLevelBricks.emplace_back(main);
        }
        for (auto& c : colors) creator->m_GrassColors.emplace_back(c.get());
    }

    // Start, a main piece, a grass piece with every variation, a group of a placement patch and
    // a plain patch, three obstacles and a ScaleReset child, then the end.
    GameObject* MakeLevel(const std::string& name) {
        GameObject* root = GameObject::CreateDetached(name);
        root->AddComponent<LevelInfo>();
        auto* builder = root->AddComponent<LevelBuilder>();
        GameObject* camera = Child(root, "GrassCamera", Vector3(0, 10, 0));
        root->GetComponent<LevelInfo>()->GrassRenderCamera = camera->AddComponent<engine::Camera>();

        LevelBrick* start = AddBrick(Child(root, "Start"), LevelBrickType::Start, Vector3(0, 0, 10));
        LevelBrick* bumper = AddBrick(Child(root, "Bumper"), LevelBrickType::Bumper, Vector3(0, 0, 5));
        GameObject* grassPiece = Child(root, "Grass");
        LevelBrick* grass = AddBrick(grassPiece, LevelBrickType::Grass, Vector3(0, 0, 20));
        // All the variation switches are on, so no draw is left out for this piece; turning one
        // off would shift the draws expected after it.
        grass->m_UseRotate = grass->m_UseNegativeScale = grass->m_UseInverse = grass->m_UseInverseX =
            grass->m_UseEnable = true;
        // The parts start inactive, which makes switching one on visible, and no two share a
        // position: x is -2, 0, 2 and z is 0, 3, 6. PartB at x 0 stays put when x is mirrored.
        GameObject* a = Child(grassPiece, "PartA", Vector3(-2, 0, 0), false);
        GameObject* b = Child(grassPiece, "PartB", Vector3(0, 0, 3), false);
        GameObject* c = Child(grassPiece, "PartC", Vector3(2, 0, 6), false);
        grass->m_TransformsToFlip = {a, b, c};
        // Listed as PartC's child first, then PartA's, so the array order is not the hierarchy
        // order.
        grass->m_ScaleResetArray = {Child(c, "Sign")->AddComponent<ScaleReset>(),
                                    Child(a, "Flag")->AddComponent<ScaleReset>()};

        auto* group = grassPiece->AddComponent<GrassGroupBehaviour>();
        group->m_NewQuantityPointValue = 10;
        GameObject* placementObject = Child(grassPiece, "Placement");
        auto* placement = placementObject->AddComponent<GrassPlacementBehaviour>();
        placement->m_PlacementPosition = GrassPlacementBehaviour::PlacementPosition::Left;
        placement->m_ChangeGrassColor = true;
        placement->m_GrassTransform = Child(placementObject, "Turf")->transform();
        placement->m_ObstacleTransform = Child(placementObject, "Rock")->transform();
        for (int i = 0; i < 3; ++i) {
            // Poses lie at x -3, 0 and 3, with z 1 for grass and z 2 for the rock, so a position
            // read back gives both the index and the list. They hang from the grass piece, not
            // from the placement object, so moving the latter leaves them in place.
            placement->m_GrassPositions.emplace_back(
                Child(grassPiece, "Pose" + std::to_string(i), Vector3(-3.0f + 3.0f * i, 0, 1))->transform());
            placement->m_ObstaclePosition.emplace_back(
                Child(grassPiece, "RockPose" + std::to_string(i), Vector3(-3.0f + 3.0f * i, 0, 2))->transform());
        }
        auto* plain = Child(grassPiece, "Plain")->AddComponent<GrassBehaviour>();
        plain->m_ChangeGrassColor = true;
        // Both patches allow a colour change, but only the first is a placement patch.
        group->m_AllGrassBehaviours = {placement, plain};
        auto* obstacles = grassPiece->AddComponent<RandomObstacleController>();
        for (int i = 0; i < 3; ++i)
            obstacles->m_Obstacles.emplace_back(Child(grassPiece, "Obstacle" + std::to_string(i)));

        LevelBrick* end = AddBrick(Child(root, "End"), LevelBrickType::End, Vector3::zero);
        // Track order, matching the order of the children under the root.
        builder->m_LevelBricks = {start, bumper, grass, end};
        templates.push_back(root);
        return root;
    }

    // Handed to the creator by address, hence unique_ptr: growing the vector never moves the
    // colour objects.
    std::vector<std::unique_ptr<GrassColorScriptableObject>> colors;
    std::vector<GameObject*> templates;
    GameObject* creatorObject = nullptr;
    LevelCreator* creator = nullptr;
};

// Gives null when nothing lies at the path, so a test can assert on absence; root itself must not
// be null.
inline GameObject* Find(GameObject* root, const std::string& path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace runtest
