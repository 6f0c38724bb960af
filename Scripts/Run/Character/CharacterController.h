#pragma once
// Relays the controls' static touch callbacks as this component's own events (the position
// of a drag is dropped: only its delta steers).
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Run {

class CharacterController : public engine::Component {
public:
    engine::Event<engine::Vector2> OnMove;
    engine::Event<> OnPress;
    engine::Event<> OnRelease;

    void VisitFields(engine::FieldVisitor&) {}

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription m_Move, m_Press, m_Release;
};

}  // namespace Run
