/*
 * Rebuilds the level in answer to state broadcasts: Awake hooks LoadLevel to the state manager,
 * and a menu entry then runs CleanLevel followed by CreateLevel. With no earlier level, the
 * opposite order would destroy the copy just made. No pointer to the level is kept; CurrentLevel
 * looks it up among the children of m_Parent.
 */
#include "Scripts/GameTemplate/Snippets/LevelManager.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Scripts/GameTemplate/Snippets/Data.h"
#include "Scripts/GameTemplate/Snippets/Library.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"

namespace Hollowmere::GameTemplate::Snippets {

void LevelManager::Awake() {
    if (StateManager* states = StateManager::Instance()) states->UpdateStateChange.Add(this, &LevelManager::LoadLevel);
}

void LevelManager::LoadLevel(State state) {
    if (state != State::MENU) return;
    const StateManager* states = StateManager::Instance();
    // ChangeState sets previousState before it broadcasts, so here it already names the state
    // being left.
    if (states && states->previousState == State::SETTINGS) return;
    CleanLevel();
    CreateLevel();
}

engine::GameObject* LevelManager::CurrentLevel() const {
    const engine::Transform* parent = m_Parent.Get();
    if (!parent) return nullptr;
    for (engine::Transform* child : parent->children())
        if (!child->gameObject()->markedForDestruction()) return child->gameObject();
    return nullptr;
}

void LevelManager::CleanLevel() {
    if (engine::GameObject* level = CurrentLevel()) engine::Destroy(level);
}

int LevelManager::TemplateIndex(int level, int count) {
    // In C++ the remainder takes the sign of level: with 3 templates, 7 gives 1, while -1 gives -1
    // and becomes 2. The count must not be zero, which CreateLevel rules out beforehand.
    const int index = level % count;
    return index < 0 ? index + count : index;
}

void LevelManager::CreateLevel() {
    const Library* library = Library::Instance();
    if (!library || library->m_Levels.empty()) {
        Debug::LogError("[LEVEL MANAGER] There is no levels to load in LIBRARY");
        return;
    }
    // Without a saved record the first template is used.
    const auto data = SaveSystem::BaseData::GetInstance<Data>();
    const int count = static_cast<int>(library->m_Levels.size());
    const engine::GameObject* original =
        library->m_Levels[static_cast<std::size_t>(TemplateIndex(data ? data->level : 0, count))].Get();
    if (!original) {
        Debug::LogError("[LEVEL MANAGER] A level template of the LIBRARY is missing");
        return;
    }
    engine::Instantiate(original, transform()->position(), engine::Quaternion::identity, m_Parent.Get());
}

}  // namespace Hollowmere::GameTemplate::Snippets
