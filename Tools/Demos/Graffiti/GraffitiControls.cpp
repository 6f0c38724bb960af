/*
 * Shows, moves and hides one spray object in response to touch callbacks. Press and move both go
 * through MoveToFinger, which turns the screen position into a world position.
 */
#include "Tools/Demos/Graffiti/GraffitiControls.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Corvane::Graffiti::Demo {

void GraffitiControls::OnInputPressed(int, engine::Vector2 position, float) {
    // Shown and placed within the same call, so the spray does not wait for a first move to reach
    // the finger.
    if (engine::GameObject* spray = m_Spray.Get()) spray->SetActive(true);
    MoveToFinger(position);
}

void GraffitiControls::OnInputMoved(int, engine::Vector2 position, engine::Vector2, float) { MoveToFinger(position); }

void GraffitiControls::OnInputReleased(int, engine::Vector2, float) {
    if (engine::GameObject* spray = m_Spray.Get()) spray->SetActive(false);
}

void GraffitiControls::MoveToFinger(engine::Vector2 position) {
    engine::GameObject* spray = m_Spray.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!spray || !camera) return;
    engine::Transform* t = spray->transform();
    engine::Vector3 at = camera->ScreenToWorldPoint(engine::Vector3(position.x, position.y, 0.0f));
    // The converted depth is dropped in favour of the spray's current one.
    at.z = t->position().z;
    t->SetPosition(at);
}

}  // namespace Corvane::Graffiti::Demo
