#pragma once
// The graffiti demo's touch handling: a press shows the spray under the finger, moves carry it
// along and a release hides it; taps, swipes, holds and tilts do nothing. The spray keeps its own
// depth; what it paints is up to the scene (a camera filming it into a texture it never clears).
#include "Corvane/Modules/ControlLibrary/Controllable.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace Corvane::Graffiti::Demo {

class GraffitiControls final : public Controllable {
public:
    explicit GraffitiControls(engine::GameObject* spray) : m_Spray(spray) {}

protected:
    void OnInputPressed(int inputId, engine::Vector2 position, float timeStamp) override;
    void OnInputHeld(int, engine::Vector2, float) override {}
    void OnInputMoved(int inputId, engine::Vector2 position, engine::Vector2 delta, float timeStamp) override;
    void OnInputReleased(int inputId, engine::Vector2 position, float timeStamp) override;
    void OnTapInput(int, engine::Vector2, float) override {}
    void OnDoubleTapInput(int, engine::Vector2, float) override {}
    void OnSwipeInput(int, engine::Vector2, float) override {}
    void OnAttitudeChanged(engine::Quaternion, float) override {}

private:
    void MoveToFinger(engine::Vector2 position);

    engine::Handle<engine::GameObject> m_Spray;
};

}  // namespace Corvane::Graffiti::Demo
