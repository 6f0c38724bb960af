#include "Scripts/Run/Track/KeyBrickManager.h"

#include "Scripts/Run/Level/LevelBuilder.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"

namespace Run {

void KeyBrickManager::Awake() {
    KeyLevelBrick* piece = m_KeyLevelBrick.Get();
    if (!piece) return;
    const LevelManager* levels = LevelManager::Instance();
    if (levels && levels->InKeyLevel(true)) return;
    engine::GameObject* go = piece->gameObject();
    LevelBuilder* builder = gameObject()->GetComponentInChildren<LevelBuilder>(true);
    LevelBrick* brick = go->GetComponent<LevelBrick>();
    if (builder && brick) builder->RemoveBrick(brick);
    // Off at once, so nothing of it (its key above all) takes part in the frame it goes in.
    go->SetActive(false);
    engine::Destroy(go);
    if (builder) builder->PlaceBricks();
}

}  // namespace Run
