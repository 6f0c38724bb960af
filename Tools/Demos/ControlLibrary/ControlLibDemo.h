#pragma once
// The touch-controls demo: the game's gesture reader on its own, with its thresholds on sliders,
// two overlapping input locks on toggles and a live read-out ("LOCKED" while a lock is held,
// else the controls' debug string). It pumps the control manager itself, once per frame.
#include <memory>

#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Corvane::Controls::Demo {

class ControlLibDemo : public engine::Component {
public:
    float m_SwipeMinCmDistanceSqr = 0.6f;
    float m_SwipeTimeThreshold = 0.25f;
    bool m_SwipeOnMove = false;
    engine::Handle<engine::Text> m_DistanceText;
    engine::Handle<engine::Text> m_TimeText;
    engine::Handle<engine::Text> m_DebugText;

    void Awake() override;
    void Update() override;

    SimpleGameControls* Controls() const { return m_Controls.get(); }
    // The UI's handlers (bound in content).
    void OnToggleControls(bool on);
    void OnToggleSwipeOnMove(bool on);
    void OnDistanceSlider(float centimetres);
    void OnTimeSlider(float seconds);
    void OnToggleLockA(bool on);
    void OnToggleLockB(bool on);

    void VisitFields(engine::FieldVisitor& v) {
        v("m_SwipeMinCmDistanceSqr", m_SwipeMinCmDistanceSqr);
        v("m_SwipeTimeThreshold", m_SwipeTimeThreshold);
        v("m_SwipeOnMove", m_SwipeOnMove);
        v("m_DistanceText", m_DistanceText);
        v("m_TimeText", m_TimeText);
        v("m_DebugText", m_DebugText);
    }

private:
    void ApplyThresholds();

    std::unique_ptr<SimpleGameControls> m_Controls;
    engine::Subscription m_Tap, m_Swipe, m_DoubleTap;
};

// Names the demo and its handlers for content.
void RegisterControlsDemoTypes();

}  // namespace Corvane::Controls::Demo
