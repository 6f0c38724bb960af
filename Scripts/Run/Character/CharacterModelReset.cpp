// The runner between levels. It is a scene object that outlives every level, and nothing in a
// run puts it back: a won level leaves it standing on the runway with its steering cut off, a
// lost one dying in a gap or sunk with a raft, with its tweens and delayed calls possibly still
// pending. Each new level therefore starts from the runner as the scene woke it up; the next
// INGAME starts the forward ramp from standing again.
#include "Scripts/Run/Character/CharacterModel.h"
#include "engine/tween/Tweens.h"

namespace Run {

void CharacterModel::LeaveLevelObject() {
    // The raft carries the runner as its child, and a menu entry can come in the middle of a
    // ride (a loss, the level cheat): the runner must not go with the level.
    engine::Transform* home = m_StartParent.Get();
    if (transform()->parent() != home) transform()->SetParent(home, true);
}

void CharacterModel::ResetForNewLevel() {
    engine::Tweens::Kill(transform());  // jumps, flights and the slide to the centre
    engine::Tweens::Kill(SWOOP_MOVE_Y_ID);
    CancelInvoke();  // a pending lose, water test or jump-sound stop
    transform()->SetParent(m_StartParent.Get(), false);
    transform()->SetLocalPositionAndRotation(m_StartLocalPosition, m_StartLocalRotation);

    m_IsDying = false;
    m_CheckGround = m_StartCheckGround;
    m_IsHelicopterEndLevel = false;
    m_HelicopterTargetPosition = {};
    m_CurrentTreeManager = {};
    // The end flight's landing ends steering for good, within that level.
    if (!m_MoveSubscription.Active()) SubscribeSteering();

    if (MoveForward* forward = m_MoveForward.Get()) forward->ResetForNewLevel();
    if (MoveLateral* lateral = m_MoveLateral.Get()) lateral->ResetForNewLevel();
    if (CharacterView* view = m_CharacterView.Get()) view->ResetForNewLevel();
}

}  // namespace Run
