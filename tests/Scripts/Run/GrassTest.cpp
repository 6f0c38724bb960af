#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "Scripts/Run/Grass/GrassGroupBehaviour.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/RunTypes.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using namespace Run;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class Grass : public ::testing::Test {
protected:
    Grass() { RegisterRunTypes(); }

    std::unique_ptr<engine::Texture2D> Mask(int w, int h, float red = 1.0f) {
        auto t = std::make_unique<engine::Texture2D>(w, h, engine::TextureFormat::RGBAFloat, false);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) t->SetPixel(x, y, Color(red, 0, 0, 1));
        return t;
    }

    // A patch of sx by sz world units at (x, 0, z) over the given mask.
    template <class T = GrassBehaviour>
    T* Patch(float sx, float sz, engine::Texture2D* mask, Vector3 at = Vector3::zero,
             GrassColorScriptableObject* palette = nullptr) {
        GameObject* go = GameObject::Create("Patch");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        GameObject* surface = GameObject::Create("Surface", go->transform());
        surface->transform()->SetLocalScale(Vector3(sx, sz, 1));
        auto* renderer = surface->AddComponent<engine::MeshRenderer>();
        auto* grid = go->AddComponent<TextureToGridTool>();
        grid->m_GrassRenderer = renderer;
        auto shape = std::make_unique<GrassShapeScriptableObject>();
        shape->NoGrassTexture = mask;
        auto* patch = go->AddComponent<T>();
        patch->m_Renderer = renderer;
        patch->m_TextureToGridTool = grid;
        patch->m_GrassShapeScriptableObject = shape.get();
        patch->m_GrassColorScriptableObject = palette ? palette : &defaultColors;
        shapes.push_back(std::move(shape));
        go->SetActive(true);  // wakes: properties set, grid built
        return patch;
    }

    GrassGroupBehaviour* Group(std::vector<GrassBehaviour*> patches, int points) {
        auto* group = GameObject::Create("Group")->AddComponent<GrassGroupBehaviour>();
        for (GrassBehaviour* p : patches) group->m_AllGrassBehaviours.emplace_back(p);
        group->m_NewQuantityPointValue = points;
        world.RunFrame();  // Start sums the patches
        return group;
    }

    engine::World world;
    engine::Log::Capture log;
    GrassColorScriptableObject defaultColors;
    std::vector<std::unique_ptr<GrassShapeScriptableObject>> shapes;
    std::vector<Vector2> positions;
    std::vector<Color> colors;
};

TEST_F(Grass, GridSizeFollowsThePatchScaleAndAnyRedCountsAsGrass) {
    auto full = Mask(16, 16);
    TextureToGridTool* grid = Patch(2, 4, full.get())->m_TextureToGridTool.Get();
    EXPECT_EQ(grid->lengthX(), 7);
    EXPECT_EQ(grid->lengthY(), 13);
    EXPECT_EQ(grid->GrassPointMax(), 91);

    auto faint = Mask(16, 16, 0.01f);
    EXPECT_EQ(Patch(2, 4, faint.get())->GrassPointMax(), 91);
    auto none = Mask(16, 16, 0.0f);
    EXPECT_EQ(Patch(2, 4, none.get())->GrassPointMax(), 0);

    // A 16 x 16 mask with its left half bare: cell i samples pixel round(i * 15 / 6).
    auto half = Mask(16, 16);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 16; ++y) half->SetPixel(x, y, Color(0, 0, 0, 1));
    // pixels 0, 2 (2.5 to even), 5, 8 (7.5 to even), 10, 12 (12.5), 15: cells 0 to 2 are bare.
    EXPECT_EQ(Patch(2, 4, half.get())->GrassPointMax(), 4 * 13);
}

TEST_F(Grass, CutsStrictlyInsideTheCircleOnceAndTheSecondCutFindsNothing) {
    auto full = Mask(8, 8);
    GrassBehaviour* patch = Patch(2, 2, full.get());  // 7 x 7 cells a third of a unit apart
    // Centred on the corner cell with radius 1: cells with i^2 + j^2 < 9; (3, 0) and (0, 3) lie on the edge.
    EXPECT_EQ(patch->ChangeTextureCoordsValueInCircle(Vector3(-1, 5, -1), 1.0f, positions, colors), 9);
    ASSERT_EQ(positions.size(), 9u);
    EXPECT_EQ(positions[0], Vector2(-1, -1));  // i outer, j inner
    EXPECT_EQ(positions[3].x, positions[4].x);
    EXPECT_EQ(patch->m_TextureToGridTool->CellValue(3, 0), 1);
    EXPECT_EQ(patch->m_TextureToGridTool->CellValue(2, 2), 0);
    EXPECT_EQ(patch->ChangeTextureCoordsValueInCircle(Vector3(-1, 0, -1), 1.0f, positions, colors), 0);
}

// A patch being built is given one shape and colour after another: its cells and counts are
// always those of the last textures it was given, and a cut patch given a shape again
// has its cells back.
TEST_F(Grass, ARepaintedPatchCountsAndCutsTheLastShapeAndColourGiven) {
    auto full = Mask(16, 16);
    auto bare = Mask(16, 16, 0.0f);
    auto picture = Mask(16, 16);
    picture->SetPixel(15, 15, Color(0, 0, 1, 1));
    GrassShapeScriptableObject fullShape, bareShape;
    fullShape.NoGrassTexture = full.get();
    bareShape.NoGrassTexture = bare.get();
    GrassColorScriptableObject motif;
    motif.IsMotif = true;
    motif.ColorGrass = picture.get();

    GrassBehaviour* patch = Patch(2, 4, full.get());
    TextureToGridTool* grid = patch->m_TextureToGridTool.Get();
    patch->SetGrassShape(&bareShape);
    patch->SetColor(&motif);
    EXPECT_EQ(patch->GrassPointMax(), 0);
    EXPECT_EQ(grid->CellValue(6, 12), 0);
    patch->SetGrassShape(&fullShape);
    EXPECT_EQ(patch->GrassPointMax(), 91);
    EXPECT_EQ(grid->CellColor(6, 12), Color(0, 0, 1, 1));  // the last colour's picture
    EXPECT_EQ(patch->ChangeTextureCoordsValueInCircle(Vector3(0, 0, 0), 10.0f, positions, colors), 91);
    EXPECT_EQ(grid->CellValue(6, 12), 0);
    patch->SetGrassShape(&fullShape);
    EXPECT_EQ(grid->CellValue(6, 12), 1);
}

// The cut only visits cells near the circle: every cut must still clear exactly the cells a
// walk over the whole grid would, in the same order, wherever the circle lies.
TEST_F(Grass, CutsNearTheEdgesMatchAWalkOverEveryCell) {
    auto full = Mask(32, 32);
    TextureToGridTool* grid = Patch(5, 9, full.get(), Vector3(12.5f, 0, -40.25f))->m_TextureToGridTool.Get();
    struct Cut {
        Vector3 at;
        float radius;
    };
    const Cut cuts[] = {
        {{12.5f, 0, -40.25f}, 0.9f},   // the middle
        {{10.0f, 0, -44.75f}, 1.0f},   // a corner, a quarter inside
        {{15.0f, 0, -35.75f}, 0.34f},  // the far corner, barely
        {{12.5f, 0, -35.0f}, 1.5f},    // over the far edge
        {{9.5f, 0, -40.25f}, 0.5f},    // just off the side: nothing
        {{12.5f, 0, -38.0f}, -1.2f},   // a negative radius reaches as far as its size
        {{11.0f, 0, -41.0f}, 100.0f},  // everything left
    };
    for (const Cut& cut : cuts) {
        std::vector<Vector2> expected;
        const float r2 = cut.radius * cut.radius;
        for (int i = 0; i < grid->lengthX(); ++i) {
            for (int j = 0; j < grid->lengthY(); ++j) {
                const Vector2 w = grid->CellWorldPosition(i, j);
                const auto cell = grid->WorldToGrid(w);
                const float dx = w.x - cut.at.x;
                const float dz = w.y - cut.at.z;
                if (cell && grid->CellValue(cell->x, cell->y) == 1 && r2 > dx * dx + dz * dz) expected.push_back(w);
            }
        }
        positions.clear();
        const int count = grid->GetTextureCoordValueChanged(cut.at, cut.radius, positions, colors);
        EXPECT_EQ(count, static_cast<int>(expected.size())) << cut.at.x << ", " << cut.at.z << " r " << cut.radius;
        EXPECT_EQ(positions, expected) << cut.at.x << ", " << cut.at.z << " r " << cut.radius;
    }
    EXPECT_EQ(grid->GrassPointCutting(), grid->GrassPointMax());
}

TEST_F(Grass, GroupPointsRoundHalvesToEvenAndReportNothingNew) {
    auto full = Mask(8, 8);
    GrassBehaviour* patch = Patch(3, 3, full.get());  // 10 x 10 = 100 cells
    GrassGroupBehaviour* group = Group({patch}, 50);
    auto cut = group->ChangeTextureCoordsValueInCircle(Vector3(-1.5f, 0, -1.5f), 1.0f, positions, colors);
    EXPECT_EQ(cut.points, 4);  // 9 of 100 cells: 4.5 -> 4
    EXPECT_FALSE(cut.nothingNew);
    cut = group->ChangeTextureCoordsValueInCircle(Vector3(-1.5f, 0, -1.5f), 1.0f, positions, colors);
    EXPECT_EQ(cut.points, 4);  // the running total, nothing new
    EXPECT_TRUE(cut.nothingNew);
    cut = group->ChangeTextureCoordsValueInCircle(Vector3(1.5f, 0, 1.5f), 1.0f, positions, colors);
    EXPECT_EQ(cut.points, 9);  // 18 of 100
    group->m_NewQuantityPointValue = 250;
    EXPECT_EQ(group->ChangeTextureCoordsValueInCircle(Vector3(1.5f, 0, -1.5f), 1.0f, positions, colors).points,
              68);  // 27 -> 67.5 -> 68
}

TEST_F(Grass, TheGroupIsPerfectOnceEveryPatchHasPassedItsShare) {
    auto full = Mask(4, 4);
    GrassBehaviour* a = Patch(1, 1, full.get(), Vector3(0, 0, 0));  // 4 x 4 cells
    GrassBehaviour* b = Patch(1, 1, full.get(), Vector3(10, 0, 0));
    b->m_TextureToGridTool->m_PerfectCuttingPercentage = 90.0f;
    GrassGroupBehaviour* group = Group({a, b}, 10);
    group->ChangeTextureCoordsValueInCircle(Vector3(0, 0, 0), 5.0f, positions, colors);  // all of a
    EXPECT_FALSE(group->IsPerfectCutting());
    // All of b but its far corner (15 of 16, 93.75 %).
    group->ChangeTextureCoordsValueInCircle(Vector3(9.5f, 0, -0.5f), 1.4f, positions, colors);
    EXPECT_EQ(b->m_TextureToGridTool->GrassPointCutting(), 15);
    EXPECT_TRUE(group->IsPerfectCutting());
    EXPECT_FALSE(group->IsPerfectCutting());  // once
}

TEST_F(Grass, MotifPatchesPassTheirPictureColoursOthersTheirTint) {
    auto full = Mask(4, 4);
    auto picture = Mask(4, 4);
    picture->SetPixel(0, 0, Color(0, 0, 1, 1));
    GrassColorScriptableObject motif;
    motif.IsMotif = true;
    motif.ColorGrass = picture.get();
    GrassColorScriptableObject tinted;
    tinted.ColorTint = Color(0, 1, 0, 1);
    tinted.ColorGrass = picture.get();
    Patch(1, 1, full.get(), Vector3::zero, &motif)
        ->ChangeTextureCoordsValueInCircle(Vector3(-0.5f, 0, -0.5f), 0.1f, positions, colors);
    Patch(1, 1, full.get(), Vector3(5, 0, 0), &tinted)
        ->ChangeTextureCoordsValueInCircle(Vector3(4.5f, 0, -0.5f), 0.1f, positions, colors);
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0], Color(0, 0, 1, 1));
    EXPECT_EQ(colors[1], Color(0, 1, 0, 1));
}

TEST_F(Grass, APatchTooNarrowForTwoCellsGivesNoPointsAndOneWarning) {
    auto full = Mask(4, 4);
    GrassBehaviour* narrow = Patch(0.2f, 2, full.get());
    EXPECT_EQ(narrow->GrassPointMax(), 0);
    GrassGroupBehaviour* group = Group({narrow}, 10);
    const std::size_t before = log.Count();
    for (int i = 0; i < 3; ++i) {
        auto cut = group->ChangeTextureCoordsValueInCircle(Vector3::zero, 5.0f, positions, colors);
        EXPECT_EQ(cut.points, 0);
        EXPECT_TRUE(cut.nothingNew);
    }
    EXPECT_EQ(log.Count(), before + 1);
    EXPECT_FALSE(group->IsPerfectCutting());
}

TEST_F(Grass, GroupVariationDrawsOnceThenOncePerRandomisablePlacementPatch) {
    auto full = Mask(4, 4);
    auto left = Mask(4, 4, 0.0f);
    auto* shape = Patch<GrassShapeBehaviour>(1, 1, full.get());
    shape->m_Shape = GrassShapeBehaviour::Shape::Right;
    auto rightShape = std::make_unique<GrassShapeScriptableObject>();
    rightShape->NoGrassTexture = full.get();
    auto leftShape = std::make_unique<GrassShapeScriptableObject>();
    leftShape->NoGrassTexture = left.get();
    shape->m_GrassShapeScriptableObjects = {rightShape.get(), leftShape.get()};
    auto* placement = Patch<GrassPlacementBehaviour>(1, 1, full.get());
    auto* locked = Patch<GrassPlacementBehaviour>(1, 1, full.get());
    locked->m_CanRandomize = false;
    GrassBehaviour* plain = Patch(1, 1, full.get());
    GrassGroupBehaviour* group = Group({shape, placement, locked, plain}, 10);

    // Seed 3: the first draw Range(0, 2) is 0, so the shape patch flips to its Left mask.
    Corvane::LehmerRandom random(3), reference(3);
    ASSERT_EQ(reference.Range(0, 2), 0);
    reference.Value();
    group->Randomize(random);
    EXPECT_EQ(random.Current(), reference.Current());  // two draws in all
    EXPECT_EQ(shape->GrassPointMax(), 0);
    shape->Flip();  // flipping again still gives the opposite of the authored shape
    EXPECT_EQ(shape->GrassPointMax(), 0);
}

}  // namespace

// The shipped content: one clean pass along the middle of a patch as wide as the new blade (the
// library's smallest blade, stepping as the physics step does at running speed) is a perfect cut
// for every grass piece's share.
TEST_F(Grass, ACentredPassOverAPatchAsWideAsTheBladeIsPerfectForTheShippedShares) {
    world.Service<engine::ContentService>().UseContentRoot("assets");
    auto& assets = world.Service<engine::ContentService>().assets();
    auto* system = dynamic_cast<GameObject*>(assets.LoadAssetAtPath("Prefabs/Run/LevelSystem.json"));
    ASSERT_NE(system, nullptr);
    const auto* library = system->GetComponent<Library>();
    ASSERT_NE(library, nullptr);
    const float radius = library->m_BladeSizeMin;
    auto full = Mask(8, 8);
    for (const char* piece : {"Grass_Field", "Grass_Placement", "GrassMotif_1", "GrassShape_1"}) {
        SCOPED_TRACE(piece);
        auto* prefab =
            dynamic_cast<GameObject*>(assets.LoadAssetAtPath(std::string("Prefabs/Pieces/") + piece + ".json"));
        ASSERT_NE(prefab, nullptr);
        const auto* shipped = prefab->GetComponentInChildren<TextureToGridTool>(true);
        ASSERT_NE(shipped, nullptr);
        GrassBehaviour* patch = Patch(2.0f * radius, 4.0f, full.get(), Vector3(0, 0, 20));
        patch->m_TextureToGridTool->m_PerfectCuttingPercentage = shipped->m_PerfectCuttingPercentage;
        GrassGroupBehaviour* group = Group({patch}, 10);
        bool perfect = false;
        for (float z = 17.0f; z < 23.0f; z += 8.0f / 50.0f) {
            group->ChangeTextureCoordsValueInCircle(Vector3(0, 0, z), radius, positions, colors);
            perfect = perfect || group->IsPerfectCutting();
        }
        EXPECT_TRUE(perfect) << patch->m_TextureToGridTool->GrassPointCutting() << " of "
                             << patch->m_TextureToGridTool->GrassPointMax() << " cells cut, share "
                             << shipped->m_PerfectCuttingPercentage;
    }
}
