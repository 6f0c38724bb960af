#pragma once
// A controllable that does nothing but pump the control manager once per frame, for a scene
// whose game manager does not. A scene with the sample game manager leaves it out: two pumps
// deliver every drag twice.
#include "Corvane/Modules/ControlLibrary/IControllable.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Hollowmere::GameTemplate::Snippets {

class InputManager : public engine::Component, public Corvane::IControllable {
public:
    // The last one created.
    static inline engine::Handle<InputManager> instance;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ResetInputs() override {}
    void NotifyInputPressed(int, engine::Vector2, float) override {}
    void NotifyInputMoved(int, engine::Vector2, engine::Vector2, float) override {}
    void NotifyInputHeld(int, engine::Vector2, float) override {}
    void NotifyInputReleased(int, engine::Vector2, float) override {}
    void NotifyAttitudeChanged(engine::Quaternion, float) override {}

    void VisitFields(engine::FieldVisitor&) {}
};

}  // namespace Hollowmere::GameTemplate::Snippets
