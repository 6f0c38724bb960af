#pragma once
// Kept for the scene's event-system object it names (eventS); it does nothing in this game.
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class InputSystemSwitcher : public engine::Component {
public:
    engine::Handle<engine::GameObject> eventS;

    void VisitFields(engine::FieldVisitor& v) { v("eventS", eventS); }
};
