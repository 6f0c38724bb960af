#pragma once
// Puts the current level's object into the scene: before its first frame and on every return
// to the menu (not from the settings screen, which keeps the level in place), the level object
// under m_Parent is destroyed at once and the template m_Levels[Level mod count] placed at the
// manager's position. The index is never negative, so an edited record still places a level.
#include <string_view>
#include <vector>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Corvane/Templates/Core/State.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane::Templates::Level::Snippets {

class LevelManager : public SingletonComponent<LevelManager> {
public:
    static constexpr std::string_view TAG = "[LevelManager]";

    engine::Handle<engine::Transform> m_Parent;
    std::vector<engine::Handle<engine::GameObject>> m_Levels;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v);

    // Sets the record's level index as given, then goes back to the menu, which rebuilds.
    static void SetCurrentLevel(int level);
    // The template index for a level index: level mod count, never negative.
    static int TemplateIndex(int level, int count);

private:
    void LoadLevel(Core::State state);
    void CleanLevel();
    void CreateLevel();
};

// Declares the sample's cheats (in its own namespace, which the cheat menu never lists).
void RegisterLevelSnippetCheats();

}  // namespace Corvane::Templates::Level::Snippets
