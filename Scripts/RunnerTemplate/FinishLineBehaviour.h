#pragma once
// The finish line's trigger: the first contact from the runner (a collider on the runner's
// object or below it) shows the confetti and ends the runner's run with a win. Later contacts
// of the same level (the runner's other colliders, or the same one again) change nothing, so a
// level is won once.
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Hollowmere::RunnerTemplate {

class FinishLineBehaviour : public engine::Component {
public:
    engine::Handle<engine::GameObject> FX_Confettis;

    void OnTriggerEnter(engine::Collider& other) override;

    bool Reached() const { return m_reached; }

    void VisitFields(engine::FieldVisitor& v) { v("FX_Confettis", FX_Confettis); }

private:
    bool m_reached = false;
};

}  // namespace Hollowmere::RunnerTemplate
