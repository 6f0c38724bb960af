// The run's hot paths on the game's own content with the null renderer: building a generated
// level, one physics step of cutting over a full patch, and one whole frame of the run.
#include <benchmark/benchmark.h>

#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Game/GameTypes.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Level/LevelCreator.h"
#include "Scripts/Run/Level/LevelInfo.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "engine/assets/ContentScenes.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game scene, loaded and in the run on the first hand-made level.
struct GameScene {
    engine::World world;
    engine::Log::Capture log;
    GameScene() {
        engine::PlayerPrefs::UseFolder(RUN_BENCH_DATA);
        engine::PlayerPrefs::DeleteAll();
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
        RegisterGameTypes();
        auto& content = world.Service<engine::ContentService>();
        content.UseContentRoot(RUN_BENCH_ASSETS);
        engine::ContentScenes::AddScene(world.scenes(), content.assets(), "Game", "Scenes/Game.json");
        engine::SceneManager::LoadScene("Game");
        world.RunFrames(3, kFrame);
    }
    ~GameScene() {
        engine::PlayerPrefs::DeleteAll();
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
    }
};

// One generated level built as the game builds it after a level: the level before it cleaned by
// the level manager (its pools hand their spare copies on) and gone, and the new one placed and
// through its first frame afterwards (its runway takes its tiles), outside the timing.
void BM_SpawnLevel(benchmark::State& state) {
    GameScene scene;
    Run::LevelManager* manager = Run::LevelManager::Instance();
    Run::LevelCreator* creator = manager->m_LevelCreator.Get();
    std::uint32_t seed = 10;
    for (auto _ : state) {
        state.PauseTiming();
        manager->CleanLevel();
        scene.world.RunFrames(1, kFrame);
        state.ResumeTiming();
        engine::GameObject* root = creator->SpawnLevel(seed++, Run::LevelCreator::LevelType::Default);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        root->transform()->SetParent(manager->m_Parent.Get());
        manager->SetCurrentLevelInfo(root->GetComponent<Run::LevelInfo>());
        scene.world.RunFrames(1, kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpawnLevel)->Unit(benchmark::kMicrosecond);

void BM_CutStep(benchmark::State& state) {
    GameScene scene;
    Run::CharacterModel* character = Run::CharacterModel::Instance();
    // Over the first patch of the first level (4 x 6 units of full grass).
    character->transform()->SetPosition(engine::Vector3(-1.5f, 0, 13.5f));
    Run::CuttingObjectBehaviour* tool = character->GetCuttingObjectBehaviour();
    tool->UpdateSize(40, false);  // a grown blade covers many cells
    for (auto _ : state) tool->CutAction();
}
BENCHMARK(BM_CutStep)->Unit(benchmark::kMicrosecond);

// range(0): the null device's screen width in pixels (height 16:9 of it); 1 leaves out nearly
// all of the device's own pixel work, to show what the run itself costs.
void BM_RunFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(width, width * 16 / 9), false));
    GameScene scene;
    GameManager::Instance()->InGame();
    Run::CharacterModel* character = Run::CharacterModel::Instance();
    for (auto _ : state) {
        scene.world.RunFrames(1, kFrame);
        if (character->transform()->position().z > 30.0f) {
            state.PauseTiming();
            character->transform()->SetPosition(engine::Vector3(0, 0, 0));
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RunFrame)->Arg(720)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
