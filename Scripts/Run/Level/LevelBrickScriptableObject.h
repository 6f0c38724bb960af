#pragma once
// A track piece that becomes available as the player advances: its picture and silhouette for
// the unlock progress screen, and the saved level index from which it is available.
#include <cstdint>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/render/Sprite.h"

namespace Run {

class LevelBrickScriptableObject : public engine::ScriptableObject {
public:
    engine::Handle<engine::Sprite> Sprite;
    engine::Handle<engine::Sprite> SpriteGhost;
    std::int32_t LevelUnlock = 0;

    void VisitFields(engine::FieldVisitor& v) {
        v("Sprite", Sprite);
        v("SpriteGhost", SpriteGhost);
        v("LevelUnlock", LevelUnlock);
    }
};

}  // namespace Run
