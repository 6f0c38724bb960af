#pragma once
// Editor data pairing a state with a scene object template. Nothing in the game reads it.
#include "Scripts/GameTemplate/State.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace Hollowmere::GameTemplate {

class StateTemplate : public engine::ScriptableObject {
public:
    State state = State::MENU;
    // Serialized as "template" (a C++ keyword, hence the trailing underscore here).
    engine::Handle<engine::GameObject> template_;

    void VisitFields(engine::FieldVisitor& v) {
        v("state", state);
        v("template", template_);
    }
};

}  // namespace Hollowmere::GameTemplate
