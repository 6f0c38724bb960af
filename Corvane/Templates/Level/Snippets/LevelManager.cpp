/*
 * Keeps one level object in the scene that matches the record's level index. Start builds the
 * first one, and after that the game manager's state changes drive LoadLevel, which clears the old
 * object before placing the new one. SetCurrentLevel takes the same path by writing the record and
 * then asking for the menu.
 */
#include "Corvane/Templates/Level/Snippets/LevelManager.h"

#include <limits>
#include <string>

#include "Corvane/Modules/CheatMenu/Methods.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Templates/Core/BaseGameManager.h"
#include "Corvane/Templates/Level/BaseData_Level.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/SceneObjects.h"

namespace Corvane::Templates::Level::Snippets {

void LevelManager::VisitFields(engine::FieldVisitor& v) {
    v("m_Parent", m_Parent);
    v("m_Levels", m_Levels);
}

void LevelManager::Awake() {
    if (Core::BaseGameManager* game = Core::BaseGameManager::Instance())
        game->OnStateChanged.Add(this, &LevelManager::LoadLevel);
}

void LevelManager::OnDestroy() {
    // Undoes the subscription made in Awake, so the game manager does not call a destroyed object.
    if (Core::BaseGameManager* game = Core::BaseGameManager::Instance())
        game->OnStateChanged.Remove(this, &LevelManager::LoadLevel);
}

void LevelManager::Start() {
    // A MENU change at start-up can build a level as well; clearing first keeps the two from
    // stacking up.
    CleanLevel();
    CreateLevel();
}

void LevelManager::LoadLevel(Core::State state) {
    if (state != Core::State::MENU) return;
    const Core::BaseGameManager* game = Core::BaseGameManager::Instance();
    if (game && game->PreviousState() == Core::State::SETTINGS) return;
    CleanLevel();
    CreateLevel();
}

void LevelManager::CleanLevel() {
    engine::Transform* parent = m_Parent.Get();
    // Only the first child is removed, so m_Parent should hold nothing but the placed level.
    if (parent && parent->childCount() > 0) engine::DestroyImmediate(parent->GetChild(0)->gameObject());
}

int LevelManager::TemplateIndex(int level, int count) {
    if (count <= 0) return -1;
    // In C++ the remainder takes the sign of the level: with 3 templates, level 7 gives 1, while
    // level -1 gives -1 and is lifted to 2. A count of 0 has already returned, which avoids
    // dividing by zero.
    const int index = level % count;
    return index < 0 ? index + count : index;
}

void LevelManager::CreateLevel() {
    if (m_Levels.empty()) {
        Debug::LogError("<color=red>" + std::string(TAG) + " THERE IS NO LEVEL TO LOAD</color>");
        return;
    }
    const BaseData_Level* data = BaseData_Level::Instance();
    const int index = TemplateIndex(data ? data->Level : 0, static_cast<int>(m_Levels.size()));
    const engine::GameObject* level = m_Levels[static_cast<std::size_t>(index)].Get();
    // An entry that resolves to nothing places no level, and the old one has already been removed
    // by then.
    if (!level) return;
    engine::Instantiate(level, transform()->position(), engine::Quaternion::identity, m_Parent.Get());
}

void LevelManager::SetCurrentLevel(int level) {
    // The record is written first, because the rebuild started by InMenu reads its index from
    // there.
    if (BaseData_Level* data = BaseData_Level::Instance()) data->Level = level;
    if (Core::BaseGameManager* game = Core::BaseGameManager::Instance()) game->InMenu();
}

void RegisterLevelSnippetCheats() {
    Methods::Declare(CORVANE_MODULE, "Corvane.Templates.Level.Snippets.LevelManager", "SetCurrentLevel",
                     SelectionCheatAttribute("Select level", 1, 1, 1, std::numeric_limits<int>::max()),
                     &LevelManager::SetCurrentLevel);
}

}  // namespace Corvane::Templates::Level::Snippets
