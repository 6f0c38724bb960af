/*
 * Turns a held pointer into an injection point and then steps the fluid, in that order, so a new
 * point takes effect in the same frame.
 */
#include "Corvane/Modules/NSFluids/NSFluidsControls.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace Corvane {

void NSFluidsControls::Update() {
    NSFluids* fluids = m_NsFluids.Get();
    if (!fluids) return;
    engine::Camera* camera = m_Camera.Get();
    if (camera && engine::Input::GetMouseButton(0)) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit,
                                     engine::Mathf::Infinity, m_HitMask) &&
            hit.collider()) {
            const engine::Bounds bounds = hit.collider()->bounds();
            const engine::Vector3 c = bounds.center, s = bounds.size();
            // A hit at x 4.5 on bounds centred at 2 and 10 wide gives 0.25.
            fluids->InjectDyeAt(engine::Vector2((hit.point.x - c.x) / s.x, (hit.point.z - c.z) / s.z));
        }
    }
    // Runs without a press or hit as well, so the fluid keeps moving after release.
    fluids->ManualUpdate();
}

}  // namespace Corvane
