#pragma once
// Pumps the control manager once per frame for scenes without a game manager. The game scene
// does not carry it: there the game manager keeps the one pump, since a second one would
// deliver every drag twice.
#include "Corvane/Modules/ControlLibrary/IControllable.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Run {

class InputManager : public engine::Component, public Corvane::IControllable {
public:
    static inline engine::Handle<InputManager> instance;

    void VisitFields(engine::FieldVisitor&) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ResetInputs() override {}
    void NotifyInputPressed(int, engine::Vector2, float) override {}
    void NotifyInputMoved(int, engine::Vector2, engine::Vector2, float) override {}
    void NotifyInputHeld(int, engine::Vector2, float) override {}
    void NotifyInputReleased(int, engine::Vector2, float) override {}
    void NotifyAttitudeChanged(engine::Quaternion, float) override {}
};

}  // namespace Run
