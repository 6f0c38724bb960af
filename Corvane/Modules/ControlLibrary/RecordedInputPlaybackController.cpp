/*
 * Feeds recorded input back into the control manager as if it came from a device. StartSession
 * copies the sequence into static state, and each poll removes and plays the records that have
 * come due. Records made over the interface also send pointer events to the element remembered for
 * their input id, before the manager is notified.
 */
#include "Corvane/Modules/ControlLibrary/RecordedInputPlaybackController.h"

#include <initializer_list>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/Core/Debug.h"
#include "engine/scene/Time.h"

namespace Corvane {

bool RecordedInputPlaybackController::StartSession(const std::deque<InputData>& sequence) {
    if (sequence.empty() || s_ReadyToPlay) return false;
    s_StartTimestamp = engine::Time::time();
    // A copy, because playing removes records from the front; the caller's sequence stays whole.
    s_PlaybackSession = sequence;
    s_ReadyToPlay = true;
    return true;
}

void RecordedInputPlaybackController::StopSession() {
    if (!s_ReadyToPlay) return;
    s_PlaybackSession.reset();
    s_ReadyToPlay = false;
}

void RecordedInputPlaybackController::ManualUpdate() {
    if (!s_ReadyToPlay || !s_PlaybackSession) return;
    // Taken once per poll: at 0.15, records stamped 0.10 and 0.12 both play now, and one at 0.50
    // waits.
    const float elapsed = engine::Time::time() - s_StartTimestamp;
    OnPlaybackUpdate.Invoke(elapsed);
    // A receiver may stop the session from inside a notification: re-check every step.
    while (s_ReadyToPlay && s_PlaybackSession && !s_PlaybackSession->empty() &&
           s_PlaybackSession->front().Timestamp <= elapsed) {
        // Copied out before the pop, since popping destroys the front element and a receiver that
        // stops the session destroys the whole queue.
        const InputData record = s_PlaybackSession->front();
        s_PlaybackSession->pop_front();
        Play(record);
    }
    if (s_ReadyToPlay && s_PlaybackSession && s_PlaybackSession->empty()) {
        // Raised before StopSession, so receivers still see IsPlaying as true and a StartSession
        // call made from here answers false. A session stopped early does not reach this event.
        OnPlaybackEnd.Invoke();
        StopSession();
    }
}

void RecordedInputPlaybackController::Play(const InputData& r) {
    const engine::Vector2 position(r.Position.X, r.Position.Y);
    const engine::Vector2 delta(r.Delta.X, r.Delta.Y);
    IUIEventSystem& ui = m_Manager.UIEventSystem();
    const auto send = [&](engine::GameObject& target, std::initializer_list<ReplayedPointerEvent> events) {
        for (const ReplayedPointerEvent e : events) ui.SendPointerEvent(target, e, position, delta);
    };
    const auto element = m_activeUIObjects.find(r.Id);
    // Null when the press was not on the interface or the handle no longer yields an object; the
    // manager is notified either way.
    engine::GameObject* remembered = element != m_activeUIObjects.end() ? element->second.Get() : nullptr;
    switch (static_cast<InputEvent>(r.Event)) {
        // The manager gets the recorded time, not the current one, so the intervals between its
        // reports match the recording even if frames fall differently.
        case InputEvent::Held: m_Manager.NotifyInputHeld(r.Id, position, r.Timestamp); break;
        case InputEvent::Moved:
            if (remembered) send(*remembered, {ReplayedPointerEvent::Move, ReplayedPointerEvent::Drag});
            m_Manager.NotifyInputMoved(r.Id, position, delta, r.Timestamp);
            break;
        case InputEvent::Pressed:
            if (r.OnUI) {
                engine::GameObject* hit = ui.RaycastTopmost(position);
                if (!hit) {
                    Debug::LogWarning("[Input Recorder] Trying to playback press event on unknown UI element");
                    // Returning here also keeps the press from the manager, though later records
                    // of the same id are still passed on.
                    return;
                }
                m_activeUIObjects[r.Id] = engine::Handle<engine::GameObject>(hit);
                send(*hit, {ReplayedPointerEvent::Down, ReplayedPointerEvent::BeginDrag,
                            ReplayedPointerEvent::InitializePotentialDrag});
            }
            m_Manager.NotifyInputPressed(r.Id, position, r.Timestamp);
            break;
        case InputEvent::Released:
            if (element != m_activeUIObjects.end()) {
                // The entry goes first, so the id is free even if its element has gone. The
                // remembered pointer was read earlier and does not depend on the entry.
                m_activeUIObjects.erase(element);
                if (remembered)
                    send(*remembered,
                         {ReplayedPointerEvent::Click, ReplayedPointerEvent::Up, ReplayedPointerEvent::EndDrag});
            }
            m_Manager.NotifyInputReleased(r.Id, position, r.Timestamp);
            break;
    }
}

}  // namespace Corvane
