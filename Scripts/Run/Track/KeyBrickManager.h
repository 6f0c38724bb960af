#pragma once
// On a level that may hold a key: when the level is created and it is not a key level that still
// needs its key (another level, or a key level whose key was picked up before a loss), the key
// piece leaves the level and the remaining pieces close up behind it.
#include "Scripts/Run/Track/KeyLevelBrick.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Run {

class KeyBrickManager : public engine::Component {
public:
    engine::Handle<KeyLevelBrick> m_KeyLevelBrick;

    void VisitFields(engine::FieldVisitor& v) { v("m_KeyLevelBrick", m_KeyLevelBrick); }

    // Without a level manager the level counts as needing no key.
    void Awake() override;
};

}  // namespace Run
