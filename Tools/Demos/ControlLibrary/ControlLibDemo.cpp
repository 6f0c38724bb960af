/*
 * Wires UI toggles and sliders to a gesture reader and to the shared control manager. Awake builds
 * the reader, and the handlers use it without a null check, so Awake must run before them.
 * Building does not start it: OnToggleControls does that. The threshold handlers store their value
 * in a field and then send all three settings together through ApplyThresholds, while the lock
 * toggles go straight to the manager.
 */
#include "Tools/Demos/ControlLibrary/ControlLibDemo.h"

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/compat/Culture.h"
#include "engine/compat/StringFormat.h"
#include "engine/scene/Messages.h"

namespace Corvane::Controls::Demo {

void ControlLibDemo::Awake() {
    m_Controls = std::make_unique<SimpleGameControls>();
    // Places to put a breakpoint or a log while trying gestures.
    m_Tap = SimpleGameControls::OnTap.Subscribe([](engine::Vector2) {}, this);
    m_Swipe = SimpleGameControls::OnSwipe.Subscribe([](engine::Vector2) {}, this);
    m_DoubleTap = SimpleGameControls::OnDoubleTap.Subscribe([](engine::Vector2) {}, this);
}

void ControlLibDemo::Update() {
    ControlManager& manager = ControlManager::Instance();
    // Pumped before the label is written, so the text shows the state after this frame's update.
    manager.ManualUpdate();
    if (engine::Text* t = m_DebugText.Get())
        t->SetText(manager.Locked() ? std::string("LOCKED") : m_Controls->GetDebugString());
}

void ControlLibDemo::OnToggleControls(bool on) {
    if (on)
        m_Controls->StartControls();
    else
        m_Controls->StopControls();
}

void ControlLibDemo::ApplyThresholds() {
    m_Controls->SetSwipeThresholds(m_SwipeMinCmDistanceSqr, m_SwipeTimeThreshold, m_SwipeOnMove);
}

void ControlLibDemo::OnToggleSwipeOnMove(bool on) {
    m_SwipeOnMove = on;
    ApplyThresholds();
}

void ControlLibDemo::OnDistanceSlider(float centimetres) {
    // The threshold is a squared distance, so the slider's value is squared here: 0.5 cm is stored
    // as 0.25, while the label below still shows 0.50cm.
    m_SwipeMinCmDistanceSqr = centimetres * centimetres;
    ApplyThresholds();
    // The invariant culture keeps the decimal separator a dot whatever the user's locale.
    if (engine::Text* t = m_DistanceText.Get())
        t->SetText(engine::StringFormat(engine::Culture::Invariant(), "Swipe Min Dist: {0:0.00}cm", centimetres));
}

void ControlLibDemo::OnTimeSlider(float seconds) {
    m_SwipeTimeThreshold = seconds;
    ApplyThresholds();
    if (engine::Text* t = m_TimeText.Get())
        t->SetText(engine::StringFormat(engine::Culture::Invariant(), "Swipe Max Time: {0:0.00}s", seconds));
}

// Each toggle uses a lock name of its own, so turning this one off releases "A" and makes no call
// for "B".
void ControlLibDemo::OnToggleLockA(bool on) {
    if (on)
        ControlManager::Instance().AddLock("A");
    else
        ControlManager::Instance().ReleaseLock("A");
}

void ControlLibDemo::OnToggleLockB(bool on) {
    if (on)
        ControlManager::Instance().AddLock("B");
    else
        ControlManager::Instance().ReleaseLock("B");
}

void RegisterControlsDemoTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using engine::MessageRegistry;
    // Content finds the type and its handlers by these strings, so a renamed method must keep its
    // old string.
    engine::SerializedTypes::Register<ControlLibDemo>("Corvane.Controls.Demo.ControlLibDemo", CORVANE_MODULE);
    MessageRegistry::Register<ControlLibDemo>("OnToggleControls", &ControlLibDemo::OnToggleControls);
    MessageRegistry::Register<ControlLibDemo>("OnToggleSwipeOnMove", &ControlLibDemo::OnToggleSwipeOnMove);
    MessageRegistry::Register<ControlLibDemo>("OnDistanceSlider", &ControlLibDemo::OnDistanceSlider);
    MessageRegistry::Register<ControlLibDemo>("OnTimeSlider", &ControlLibDemo::OnTimeSlider);
    MessageRegistry::Register<ControlLibDemo>("OnToggleLockA", &ControlLibDemo::OnToggleLockA);
    MessageRegistry::Register<ControlLibDemo>("OnToggleLockB", &ControlLibDemo::OnToggleLockB);
}

}  // namespace Corvane::Controls::Demo
