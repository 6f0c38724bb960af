#pragma once
// Places the sample game's level: on every menu entry but the return from the settings, the
// level under m_Parent is replaced by a copy of the library's template for the saved index
// (index mod the template count), at the manager's position. The old level goes at the end of
// the frame; a second entry in that frame replaces the copy just made, not the old level again.
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Scripts/GameTemplate/State.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace Hollowmere::GameTemplate::Snippets {

class LevelManager : public Corvane::SingletonComponent<LevelManager> {
public:
    engine::Handle<engine::Transform> m_Parent;

    void Awake() override;

    void LoadLevel(State state);
    void CleanLevel();
    void CreateLevel();

    // The level placed last, or null.
    engine::GameObject* CurrentLevel() const;

    // The template index for a saved level and a template count: never negative.
    static int TemplateIndex(int level, int count);

    void VisitFields(engine::FieldVisitor& v) { v("m_Parent", m_Parent); }
};

}  // namespace Hollowmere::GameTemplate::Snippets
