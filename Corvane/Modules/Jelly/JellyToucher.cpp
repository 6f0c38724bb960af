/*
 * Turns a held pointer into a push on the jelly it hits, asking Jellyfier to spread the force over
 * its vertices.
 */
#include "Corvane/Modules/Jelly/JellyToucher.h"

#include "Corvane/Modules/Jelly/Jellyfier.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

void JellyToucher::Update() {
    // The push repeats each frame while held; the vertices scale it by frame time.
    if (!engine::Input::GetMouseButton(0)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) return;
    engine::Collider* collider = hit.collider();
    // Only the collider's own object is searched, not its parents.
    Jellyfier* jelly = collider ? collider->GetComponent<Jellyfier>() : nullptr;
    if (jelly) jelly->ApplyPressureToPoint(hit.point, jelly->GetFallForce());
}

}  // namespace Corvane
