// Generated levels from the game's own content, compared with the golden descriptions kept in
// tests/data/run. A change of draw order or count shows up here as a changed level. After an
// intended change, run with RUN_UPDATE_GOLDEN=1 to rewrite the files, and review the diff.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "Scripts/Run/Grass/GrassGroupBehaviour.h"
#include "Scripts/Run/Level/LevelCreator.h"
#include "Scripts/Run/Level/LevelInfo.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Level/RandomObstacleController.h"
#include "Scripts/Run/RunTypes.h"
#include "engine/assets/ContentService.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"

namespace {

using namespace Run;
using engine::GameObject;

// Three decimals keep the golden text steady against tiny float differences: 1.23456 becomes
// "1.235". Negative zero equals 0.0 in the comparison, so it prints as "0.000" and not "-0.000",
// and a mere sign of zero does not change a golden file.
std::string Number(float f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(f) == 0.0 ? 0.0 : static_cast<double>(f));
    return buffer;
}

std::string Vec(engine::Vector3 v) { return "(" + Number(v.x) + " " + Number(v.y) + " " + Number(v.z) + ")"; }

// The pieces are read from the creator's current builder and not from root, so call this right
// after the SpawnLevel that returned root, before another level is spawned. Lines follow the order
// of the brick list, which makes a swapped piece visible as well as a moved one.
std::string Describe(GameObject* root, LevelCreator& creator) {
    std::ostringstream out;
    out << "level " << root->name() << " bladeValueMax " << root->GetComponent<LevelInfo>()->BladeValueMax() << "\n";
    if (engine::Camera* camera = root->GetComponent<LevelInfo>()->GrassRenderCamera.Get())
        out << "trail camera size " << Number(camera->orthographicSize()) << " at "
            << Vec(camera->transform()->position()) << "\n";
    for (const auto& handle : creator.CurrentLevelBuilder()->m_LevelBricks) {
        LevelBrick* brick = handle.Get();
        out << "piece " << brick->gameObject()->name() << " at " << Vec(brick->transform()->position()) << "\n";
        // Position is in world space while the turn and scale are local, so a mirrored part shows
        // as scale x -1.000 wherever its piece stands.
        for (const auto& part : brick->TransformsToFlip())
            out << "  part " << part->name() << (part->activeSelf() ? " on " : " off ")
                << Vec(part->transform()->position()) << " euler y " << Number(part->transform()->localEulerAngles().y)
                << " scale x " << Number(part->transform()->localScale().x) << "\n";
        // Passing true takes in inactive patches too, so a changed colour or shape is noticed even
        // on a part that is switched off. A patch without a colour or shape prints "-".
        for (GrassBehaviour* patch : brick->gameObject()->GetComponentsInChildren<GrassBehaviour>(true)) {
            const GrassColorScriptableObject* color = patch->m_GrassColorScriptableObject.Get();
            const GrassShapeScriptableObject* shape = patch->m_GrassShapeScriptableObject.Get();
            out << "  patch " << patch->gameObject()->name() << " at " << Vec(patch->transform()->position())
                << " colour " << (color ? color->name() : "-") << " shape " << (shape ? shape->name() : "-")
                << " cells " << patch->GrassPointMax() << "\n";
        }
        if (auto* obstacles = brick->gameObject()->GetComponentInChildren<RandomObstacleController>(true)) {
            out << "  obstacles";
            for (const auto& o : obstacles->m_Obstacles) out << (o->activeSelf() ? " on" : " off");
            out << "\n";
        }
    }
    return out.str();
}

// The file member is a bare name; the test adds the folder and the .txt ending.
struct GoldenCase {
    std::uint32_t seed;
    LevelCreator::LevelType type;
    const char* file;
};

TEST(LevelGolden, GeneratedLevelsMatchTheirGoldenDescriptions) {
    engine::World world;
    engine::Log::Capture log;
    RegisterRunTypes();
    world.Service<engine::ContentService>().UseContentRoot("assets");
    GameObject* system = engine::Instantiate(dynamic_cast<GameObject*>(
        world.Service<engine::ContentService>().assets().LoadAssetAtPath("Prefabs/Run/LevelSystem.json")));
    ASSERT_NE(system, nullptr);
    LevelCreator* creator = system->GetComponent<LevelCreator>();
    ASSERT_NE(creator, nullptr);
    // Template draws range over the number of templates, so adding or removing one would change
    // which level a seed gives. These checks report that cause before the text comparisons fail.
    ASSERT_EQ(creator->m_Levels.size(), 2u);
    ASSERT_EQ(system->GetComponent<Library>()->m_Levels.size(), 3u);

    using T = LevelCreator::LevelType;
    const GoldenCase cases[] = {{3, T::Default, "default_3"},
                                {4, T::Default, "default_4"},
                                {6, T::Default, "default_6"},
                                {7, T::Bonus, "bonus_7"},
                                {12, T::Bonus, "bonus_12"},
                                {5, T::MultiplierMax, "multipliermax_5"},
                                {8, T::MultiplierMax, "multipliermax_8"}};
    // Only the presence of the variable counts: an empty value or "0" also switches to rewriting.
    const bool update = std::getenv("RUN_UPDATE_GOLDEN") != nullptr;
    for (const GoldenCase& c : cases) {
        GameObject* root = creator->SpawnLevel(c.seed, c.type);
        ASSERT_NE(root, nullptr) << c.file;
        const std::string text = Describe(root, *creator);
        const std::string path = std::string("tests/data/run/") + c.file + ".txt";
        if (update) {
            // The temporary stream is closed at the end of this statement, so the text is on its
            // way to disk before the next case. The path is relative to the working directory.
            std::ofstream(path) << text;
        } else {
            std::ifstream in(path);
            ASSERT_TRUE(in) << path;
            std::stringstream golden;
            golden << in.rdbuf();
            EXPECT_EQ(text, golden.str()) << path;
        }
        // Built twice, the same level.
        world.RunFrame();
        // The first level is removed at once, so the second is built without it in the scene. The
        // second is then described before any frame has run on it, just as the first was.
        engine::DestroyImmediate(root);
        GameObject* again = creator->SpawnLevel(c.seed, c.type);
        // The comparison is with the first build and not with the file, so repeatability is
        // checked in update mode too.
        EXPECT_EQ(Describe(again, *creator), text) << c.file;
        engine::DestroyImmediate(again);
        world.RunFrame();
    }
    // The capture spans loading and all the cases, so one message from any of them fails the test.
    for (const auto& e : log.Entries()) ADD_FAILURE() << "unexpected log: " << e.text;
}

}  // namespace
