/*
 * Turns the first contact whose collider leads up to a RunnerBehaviour into the end of the run;
 * contacts from anything else leave m_reached unset.
 */
#include "Scripts/RunnerTemplate/FinishLineBehaviour.h"

#include "Scripts/RunnerTemplate/RunnerBehaviour.h"
#include "engine/physics/Collider.h"

namespace Hollowmere::RunnerTemplate {

void FinishLineBehaviour::OnTriggerEnter(engine::Collider& other) {
    if (m_reached) return;
    RunnerBehaviour* runner = other.GetComponentInParent<RunnerBehaviour>();
    if (!runner) return;
    m_reached = true;
    if (engine::GameObject* confetti = FX_Confettis.Get()) confetti->SetActive(true);
    runner->FinishLineReached();
}

}  // namespace Hollowmere::RunnerTemplate
