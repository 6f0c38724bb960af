#pragma once
// The game's touch reader: follows one finger at a time and republishes what it does through
// static callbacks.
//
// A press is followed when it is not over the UI and no finger is followed yet; while one is
// followed, other fingers are ignored entirely. Any reset un-follows and raises OnReset (even
// when nothing was followed), so a finger already down at a reset is followed again only after
// it is lifted and pressed anew. On the followed finger's release the callbacks come as
// OnSwipe, then OnTap or OnDoubleTap, then OnRelease (the finger is un-followed before
// OnRelease); a swipe recognised while moving comes before that report's OnMove.
#include "Corvane/Modules/ControlLibrary/Controllable.h"
#include "engine/core/Event.h"

namespace Corvane {

class SimpleGameControls final : public Controllable {
public:
    static inline engine::Event<engine::Vector2> OnPress;
    static inline engine::Event<engine::Vector2, engine::Vector2> OnMove;  // position, delta
    static inline engine::Event<engine::Vector2> OnHeld;
    static inline engine::Event<engine::Vector2> OnRelease;
    static inline engine::Event<engine::Vector2> OnSwipe;  // pixel offset from the press
    static inline engine::Event<engine::Vector2> OnTap;
    static inline engine::Event<engine::Vector2> OnDoubleTap;
    static inline engine::Event<engine::Quaternion> OnGyro;
    static inline engine::Event<> OnReset;

    SimpleGameControls() = default;
    ~SimpleGameControls() override;

    // The followed finger, -1 for none.
    int InputID() const { return m_inputID; }

    void ResetInputs() override;

protected:
    void OnInputPressed(int inputId, engine::Vector2 position, float timeStamp) override;
    void OnInputHeld(int inputId, engine::Vector2 position, float timeStamp) override;
    void OnInputMoved(int inputId, engine::Vector2 position, engine::Vector2 delta, float timeStamp) override;
    void OnInputReleased(int inputId, engine::Vector2 position, float timeStamp) override;
    void OnTapInput(int inputId, engine::Vector2 position, float timeStamp) override;
    void OnDoubleTapInput(int inputId, engine::Vector2 position, float timeStamp) override;
    void OnSwipeInput(int inputId, engine::Vector2 direction, float timeStamp) override;
    void OnAttitudeChanged(engine::Quaternion orientation, float timeStamp) override;

private:
    int m_inputID = -1;
};

}  // namespace Corvane
