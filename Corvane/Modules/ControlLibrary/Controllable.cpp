/*
 * Turns raw finger notifications into swipes, taps and double taps. A press, hold or move creates
 * or updates the finger's entry in m_RecordedInputs, and a release tests the gestures against that
 * entry before marking it free. The matching On* operation runs last, so a subclass hears
 * OnSwipeInput, OnTapInput or OnDoubleTapInput before the OnInputMoved or OnInputReleased of the
 * same notification. StartControls puts the object on the control manager's list and StopControls
 * takes it off.
 */
#include "Corvane/Modules/ControlLibrary/Controllable.h"

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "engine/compat/Culture.h"
#include "engine/compat/StringFormat.h"

namespace Corvane {

void Controllable::TouchInput::Initialize(engine::Vector2 position, float timestamp, bool pressOnUI) {
    InitialPosition = Position = position;
    InitialTimestamp = Timestamp = timestamp;
    InputUsedSwipe = false;
    PressOnUI = pressOnUI;
    Free = false;
}

engine::Vector2 Controllable::TouchInput::CmPosition() const { return ControlManager::GetCmPosition(Position); }

void Controllable::StartControls() { ControlManager::Instance().AddControllable(*this); }
void Controllable::StopControls() { ControlManager::Instance().RemoveControllable(*this); }

void Controllable::SetSwipeThresholds(float distance, float time, bool swipeOnMove) {
    m_SwipeMinCmDistanceSqr = distance;
    m_SwipeTimeThreshold = time;
    m_SwipeOnMove = swipeOnMove;
}

// The pointer is good only until the list grows or is cleared, so it must not be kept across a
// handler call.
Controllable::TouchInput* Controllable::FindRecord(int inputId) {
    for (TouchInput& record : m_RecordedInputs)
        if (record.Id == inputId) return &record;
    return nullptr;
}

bool Controllable::IsSwipe(const TouchInput& record, engine::Vector2 position, float timeStamp) const {
    if (record.InputUsedSwipe || timeStamp - record.InitialTimestamp > m_SwipeTimeThreshold) return false;
    const engine::Vector2 offset = position - record.InitialPosition;
    // The conversion only scales, so it works on an offset as well as on a position. At 254 dpi an
    // offset of 100 pixels is 1 cm, and its square, 1, passes the default threshold of 0.6.
    return ControlManager::GetCmPosition(offset).sqrMagnitude() >= m_SwipeMinCmDistanceSqr;
}

void Controllable::ResetInputs() { m_RecordedInputs.clear(); }

void Controllable::NotifyInputPressed(int inputId, engine::Vector2 position, float timeStamp) {
    const bool overUI = ControlManager::IsPointerOverUIObject(position);
    TouchInput* record = FindRecord(inputId);
    // A finger id seen before gets its old record back, free or not, so the list holds one record
    // per distinct id.
    if (!record) record = &m_RecordedInputs.emplace_back(inputId);
    record->Initialize(position, timeStamp, overUI);
    OnInputPressed(inputId, position, timeStamp);
}

void Controllable::NotifyInputHeld(int inputId, engine::Vector2 position, float timeStamp) {
    if (TouchInput* record = FindRecord(inputId)) {
        record->Move(position, timeStamp);
    } else {
        // A finger that was already down when the records were cleared has no press on record. Its
        // gestures are then measured from this report, and it counts as not pressed on the UI.
        m_RecordedInputs.emplace_back(inputId).Initialize(position, timeStamp, false);
    }
    OnInputHeld(inputId, position, timeStamp);
}

void Controllable::NotifyInputMoved(int inputId, engine::Vector2 position, engine::Vector2 delta, float timeStamp) {
    if (TouchInput* record = FindRecord(inputId)) {
        if (m_SwipeOnMove && IsSwipe(*record, position, timeStamp)) {
            OnSwipeInput(inputId, position - record->InitialPosition, timeStamp);
            record = FindRecord(inputId);
            // Marked only after the handler returns, and only if the record survived it. The mark
            // stops later moves and the release from reporting a second swipe for this press.
            if (record) record->UseSwipe();
        }
        if (record) record->Move(position, timeStamp);
    } else {
        m_RecordedInputs.emplace_back(inputId).Initialize(position, timeStamp, false);
    }
    OnInputMoved(inputId, position, delta, timeStamp);
}

void Controllable::NotifyInputReleased(int inputId, engine::Vector2 position, float timeStamp) {
    if (const TouchInput* found = FindRecord(inputId)) {
        // The gestures read the press as it was when the release came, whatever the handlers do.
        const TouchInput record = *found;
        ReleaseGestures(record, position, timeStamp);
        if (TouchInput* live = FindRecord(inputId)) live->Release();
    }
    OnInputReleased(inputId, position, timeStamp);
}

void Controllable::ReleaseGestures(const TouchInput& record, engine::Vector2 position, float timeStamp) {
    // Both ends must be over the UI to suppress the gestures: a press on the UI that is dragged
    // off it can still swipe.
    if (record.PressOnUI && ControlManager::IsPointerOverUIObject(position)) return;
    if (IsSwipe(record, position, timeStamp)) OnSwipeInput(record.Id, position - record.InitialPosition, timeStamp);
    const float maxTapDistanceSqr = TAP_MAXPIXELDISTANCE * TAP_MAXPIXELDISTANCE;
    // Tested whether or not a swipe was just reported, so with a small enough swipe threshold one
    // release can give both.
    if ((position - record.InitialPosition).sqrMagnitude() < maxTapDistanceSqr &&
        timeStamp - record.InitialTimestamp < TAP_MAXDELAY) {
        if (NotifyTapInput(record.Id, position, timeStamp)) {
            // With real timestamps, which are not negative, -1 lies more than 0.5 s back, so a
            // third quick tap starts a new pair instead of making another double tap.
            m_LastTapInputTS = -1.0f;
        } else {
            m_LastTapInputPos = record.InitialPosition;
            m_LastTapInputTS = record.InitialTimestamp;
        }
    }
}

// Compares with the stored tap but does not change it; ReleaseGestures stores or clears it from
// the answer. After a single tap pressed at 1.0 s, a second tap released at 1.4 s is 0.4 s away
// and counts as double if it is also near enough.
bool Controllable::NotifyTapInput(int inputId, engine::Vector2 position, float timeStamp) {
    const float maxDistanceSqr = DOUBLETAP_MAXPIXELDISTANCE * DOUBLETAP_MAXPIXELDISTANCE;
    if ((position - m_LastTapInputPos).sqrMagnitude() < maxDistanceSqr &&
        timeStamp - m_LastTapInputTS < DOUBLETAP_MAXDELAY) {
        OnDoubleTapInput(inputId, position, timeStamp);
        return true;
    }
    OnTapInput(inputId, position, timeStamp);
    return false;
}

void Controllable::NotifyAttitudeChanged(engine::Quaternion orientation, float timeStamp) {
    OnAttitudeChanged(orientation, timeStamp);
}

std::string Controllable::Vector2ToShortString(engine::Vector2 v) {
    // The invariant culture keeps "." as the decimal point, so (12.34, 5) gives "12.3,5.0" on any
    // device.
    return engine::StringFormat(engine::Culture::Invariant(), "{0:0.0},{1:0.0}", v.x, v.y);
}

std::string Controllable::GetDebugString() const {
    std::string text;
    for (const TouchInput& record : m_RecordedInputs) {
        if (record.Free) {
            text += engine::StringFormat(engine::Culture::Invariant(), "[{0}] FREE\n", record.Id);
            continue;
        }
        const std::string initial = Vector2ToShortString(record.InitialPosition);
        const std::string current = Vector2ToShortString(record.Position);
        text += engine::StringFormat(
            engine::Culture::Invariant(), "[{0}] IPos={1} | Pos={2} | ITS={3:0.0} | TS={4:0.0} {5}\n", record.Id,
            initial, current, record.InitialTimestamp, record.Timestamp, record.PressOnUI ? "| PressOnUI" : "");
    }
    return text;
}

}  // namespace Corvane
