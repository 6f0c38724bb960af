/*
 * Keeps one current level and swaps it on request. Both spawn methods remove the old level, make
 * the new one under this transform, and end in Placed, which points the demo characters at it.
 * Start adopts a level that is already there and connects the buttons.
 */
#include "Tools/Demos/RunnerTemplate/DEMO_LevelSpawner.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Tools/Demos/RunnerTemplate/DEMO_Character.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"

namespace Hollowmere::Demos {

// The test on m_CurrentLevel makes the first child with a LevelInfo the adopted one; later ones
// are passed over.
void DEMO_LevelSpawner::Start() {
    // A level authored under the spawner is the one placed.
    for (engine::Transform* child : transform()->children())
        if (auto* level = child->gameObject()->GetComponent<Run::ProceduralGeneration::LevelInfo>();
            level && !m_CurrentLevel)
            m_CurrentLevel = level;
    if (engine::Button* button = m_HandmadeLevelButton.Get())
        button->onClick().AddListener([this] { SpawnHandmadeLevel(); }, this);
    if (engine::Button* button = m_ProceduralLevelButton.Get())
        button->onClick().AddListener([this] { SpawnProceduralLevel(); }, this);
}

void DEMO_LevelSpawner::RemoveCurrentLevel() {
    if (Run::ProceduralGeneration::LevelInfo* level = m_CurrentLevel.Get()) engine::Destroy(level->gameObject());
    // Cleared at once so that a spawn which then fails leaves no current level behind.
    m_CurrentLevel.Reset();
}

void DEMO_LevelSpawner::SpawnHandmadeLevel() {
    // Removal comes before the check, so a missing original logs an error and also leaves the
    // scene without the old level.
    RemoveCurrentLevel();
    const Run::ProceduralGeneration::LevelInfo* original = m_HandmadeLevel.Get();
    if (!original) {
        Debug::LogError("[LevelSpawner] There is no hand-made level to place");
        return;
    }
    m_CurrentLevel = engine::Instantiate(original, transform(), false);
    Placed();
}

void DEMO_LevelSpawner::SpawnProceduralLevel() {
    RemoveCurrentLevel();
    Run::ProceduralGeneration::LevelCreator* creator = m_LevelCreator.Get();
    if (!creator) {
        Debug::LogError("[LevelSpawner] There is no level creator");
        return;
    }
    m_CurrentLevel = creator->CreateNewLevel(m_Seed, transform());
    Placed();
}

// A null level, as when the creator returns none, leaves the characters as they were.
void DEMO_LevelSpawner::Placed() {
    Run::ProceduralGeneration::LevelInfo* level = m_CurrentLevel.Get();
    if (!level) return;
    for (DEMO_Character* character : engine::FindObjectsOfType<DEMO_Character>()) {
        // The builder must be assigned before FollowLevel, which reads the paths from it; the
        // distance is zeroed first so that the new paths aren't entered at the old level's
        // distance.
        character->m_LevelBuilder = level->LevelBuilder;
        if (Corvane::PathFollower* follower = character->PathFollower()) follower->SetDistanceTravelled(0.0f);
        character->FollowLevel();
    }
}

}  // namespace Hollowmere::Demos
