#pragma once
// Base of receivers that keep one record per finger and recognise swipes, taps and double
// taps on top of the control manager's notifications.
//
// Gestures are measured from the finger's press (its record's initial position and time):
// - swipe: squared centimetre length of (position - press position) >= m_SwipeMinCmDistanceSqr
//   and time since the press <= m_SwipeTimeThreshold (both inclusive), at most once per press;
//   tested while moving only with m_SwipeOnMove (before the record takes the new position),
//   and always on release. The direction passed on is the raw pixel offset.
// - tap, on release: squared pixel distance from the press < 100 and time since the press
//   < 0.2 s (strict). It is a double tap when the release lies less than 30 pixels from the
//   previous single tap's press and comes less than 0.5 s after that press.
// - no gesture when the press landed on the UI and the release is over the UI too.
// The five notification operations are implemented here once; subclasses implement the On*
// operations. A release only marks the record free: it stays until the next reset.
#include <string>
#include <vector>

#include "Corvane/Modules/ControlLibrary/IControllable.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace Corvane {

class Controllable : public IControllable {
public:
    static constexpr float TAP_MAXPIXELDISTANCE = 10.0f;
    static constexpr float TAP_MAXDELAY = 0.2f;
    static constexpr float DOUBLETAP_MAXPIXELDISTANCE = 30.0f;
    static constexpr float DOUBLETAP_MAXDELAY = 0.5f;

    struct TouchInput {
        explicit TouchInput(int id) : Id(id) {}

        int Id = 0;
        engine::Vector2 InitialPosition;
        float InitialTimestamp = 0.0f;
        engine::Vector2 Position;
        float Timestamp = 0.0f;
        bool InputUsedSwipe = false;
        bool PressOnUI = false;
        bool Free = true;

        void Initialize(engine::Vector2 position, float timestamp, bool pressOnUI);
        void Move(engine::Vector2 position, float timestamp) {
            Position = position;
            Timestamp = timestamp;
        }
        void UseSwipe() { InputUsedSwipe = true; }
        void Release() { Free = true; }
        engine::Vector2 CmPosition() const;
    };

    void StartControls();
    void StopControls();

    // `distance` is stored as given: callers pass the squared distance in cm².
    void SetSwipeThresholds(float distance, float time, bool swipeOnMove);
    // Classifies a tap: true when it was a double tap.
    bool NotifyTapInput(int inputId, engine::Vector2 position, float timeStamp);

    // One line per finger record, in record order.
    std::string GetDebugString() const;
    static std::string Vector2ToShortString(engine::Vector2 v);

    const std::vector<TouchInput>& RecordedInputs() const { return m_RecordedInputs; }
    float SwipeMinCmDistanceSqr() const { return m_SwipeMinCmDistanceSqr; }
    float SwipeTimeThreshold() const { return m_SwipeTimeThreshold; }
    bool SwipeOnMove() const { return m_SwipeOnMove; }

    // Forgets every finger record (the last tap is kept).
    void ResetInputs() override;
    void NotifyInputPressed(int inputId, engine::Vector2 position, float timeStamp) final;
    void NotifyInputHeld(int inputId, engine::Vector2 position, float timeStamp) final;
    void NotifyInputMoved(int inputId, engine::Vector2 position, engine::Vector2 delta, float timeStamp) final;
    void NotifyInputReleased(int inputId, engine::Vector2 position, float timeStamp) final;
    void NotifyAttitudeChanged(engine::Quaternion orientation, float timeStamp) final;

protected:
    Controllable() = default;

    virtual void OnInputPressed(int inputId, engine::Vector2 position, float timeStamp) = 0;
    virtual void OnInputHeld(int inputId, engine::Vector2 position, float timeStamp) = 0;
    virtual void OnInputMoved(int inputId, engine::Vector2 position, engine::Vector2 delta, float timeStamp) = 0;
    virtual void OnInputReleased(int inputId, engine::Vector2 position, float timeStamp) = 0;
    virtual void OnTapInput(int inputId, engine::Vector2 position, float timeStamp) = 0;
    virtual void OnDoubleTapInput(int inputId, engine::Vector2 position, float timeStamp) = 0;
    virtual void OnSwipeInput(int inputId, engine::Vector2 direction, float timeStamp) = 0;
    virtual void OnAttitudeChanged(engine::Quaternion orientation, float timeStamp) = 0;

    std::vector<TouchInput> m_RecordedInputs;
    engine::Vector2 m_LastTapInputPos;
    float m_LastTapInputTS = -1.0f;
    float m_SwipeMinCmDistanceSqr = 0.6f;
    float m_SwipeTimeThreshold = 0.25f;
    bool m_SwipeOnMove = false;

private:
    // Records are looked up again after every call out: a handler may reset the controls, or
    // press another finger, which changes the record list.
    TouchInput* FindRecord(int inputId);
    bool IsSwipe(const TouchInput& record, engine::Vector2 position, float timeStamp) const;
    void ReleaseGestures(const TouchInput& record, engine::Vector2 position, float timeStamp);
};

}  // namespace Corvane
