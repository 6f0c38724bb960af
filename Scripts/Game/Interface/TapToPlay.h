#pragma once
// The "tap to play" hint of the menu: shown exactly while the controls take input.
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class TapToPlay : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_Container;

    void Update() override;

    void VisitFields(engine::FieldVisitor& v) { v("m_Container", m_Container); }
};
