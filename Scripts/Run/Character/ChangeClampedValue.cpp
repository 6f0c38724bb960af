/*
 * Looks for a MoveLateral on the collider that entered and hands it the new bounds or a reset,
 * with the duration; other colliders are ignored.
 */
#include "Scripts/Run/Character/ChangeClampedValue.h"

#include "Scripts/Run/Character/MoveLateral.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Run {

void ChangeClampedValue::OnTriggerEnter(engine::Collider& other) {
    MoveLateral* lateral = other.GetComponent<MoveLateral>();
    if (!lateral) return;
    if (m_ResetClampValue)
        lateral->ResetClamp(m_ClampedDuration);
    else
        lateral->SetClampValue(m_NewClampedPosition, m_ClampedDuration);
}

}  // namespace Run
