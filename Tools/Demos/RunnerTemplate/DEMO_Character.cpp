/*
 * Connects player input, the path follower and the animator. The follower moves along the paths
 * while Update shifts only the child's local x, so side-stepping and path motion don't disturb
 * each other.
 */
#include "Tools/Demos/RunnerTemplate/DEMO_Character.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

namespace Hollowmere::Demos {

void DEMO_Character::Start() { FollowLevel(); }

// Does nothing until both handles resolve. Call it again whenever m_LevelBuilder changes, as the
// follower is only given the paths here.
void DEMO_Character::FollowLevel() {
    Corvane::PathFollower* follower = m_PathFollower.Get();
    const Run::LevelBuilder* builder = m_LevelBuilder.Get();
    if (!follower || !builder) return;
    follower->SetPaths(builder->Paths());
    follower->Active();
}

float DEMO_Character::CurrentXLocalPosition() const {
    const engine::Transform* child = m_Child.Get();
    return child ? child->localPosition().x : 0.0f;
}

void DEMO_Character::Update() {
    engine::Transform* child = m_Child.Get();
    if (!child) return;
    const float dt = engine::Time::deltaTime();
    float x = child->localPosition().x;
    // Both key tests start from the stored position, so the second replaces the first's result
    // instead of adding to it.
    if (engine::Input::GetKey(engine::KeyCode::Q)) x = child->localPosition().x - m_LateralSpeed * dt;
    if (engine::Input::GetKey(engine::KeyCode::D)) x = child->localPosition().x + m_LateralSpeed * dt;
    // At speed 5 and a 0.02 s frame a step is 0.1, so 1.95 becomes 2.05 and is cut to 2. The clamp
    // also runs with no key held.
    x = engine::Mathf::Clamp(x, m_ClampPosition.x, m_ClampPosition.y);
    engine::Vector3 local = child->localPosition();
    local.x = x;
    child->SetLocalPosition(local);
}

void DEMO_Character::LateUpdate() {
    engine::Animator* animator = m_Animator.Get();
    const Corvane::PathFollower* follower = m_PathFollower.Get();
    // The ratio isn't capped: a speed of 30 over a maximum of 20 gives 1.5.
    if (animator && follower)
        animator->SetFloat(ANIMATOR_SPEED_NAME, follower->CurrentForwardSpeed() / m_MaxAnimationFowardSpeed);
}

void DEMO_Character::VisitFields(engine::FieldVisitor& v) {
    v("m_LevelBuilder", m_LevelBuilder);
    v("m_PathFollower", m_PathFollower);
    v("m_Animator", m_Animator);
    v("m_MaxAnimationFowardSpeed", m_MaxAnimationFowardSpeed);
    v("m_Child", m_Child);
    v("m_ClampPosition", m_ClampPosition);
    v("m_LateralSpeed", m_LateralSpeed);
}

}  // namespace Hollowmere::Demos
