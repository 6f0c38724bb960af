/*
 * Drives the runner through two event subscriptions and a per-frame step. Start listens for state
 * changes and samples the path; INGAME leads to StartRunner, which trades the state subscription
 * for the finger-move one. From then on Update advances the object while CheckInput steers it,
 * both choosing their branch by m_ControlType. FinishLineReached, called by the finish trigger or
 * by FollowPath after the last point, ends in StopRunner.
 */
#include "Scripts/RunnerTemplate/RunnerBehaviour.h"

#include "Corvane/Modules/ControlLibrary/SimpleGameControls.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Scripts/GameTemplate/Snippets/GameManager.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Hollowmere::RunnerTemplate {

using GameTemplate::State;
using GameTemplate::StateManager;

namespace {

// Small enough that a point counts as reached only once MoveTowards has practically landed on it.
constexpr float kReachedDistance = 0.00001f;
constexpr float kPixelsPerUnit = 100.0f;

const int kSpeedHash = engine::Animator::StringToHash("Speed");

}  // namespace

void RunnerBehaviour::Start() {
    if (StateManager* states = StateManager::Instance())
        states->UpdateStateChange.Add(this, &RunnerBehaviour::OnStateChanged);
    // Without a path, pointList keeps the contents it already had.
    if (const Corvane::BezierPath* path = m_Path.Get())
        pointList = path->CalculateEvenlySpacedPoints(drawPointSpace, kPathResolution);
}

void RunnerBehaviour::OnStateChanged(State state) {
    if (state == State::INGAME) StartRunner();
}

void RunnerBehaviour::StartRunner() {
    play = true;
    // Removing first keeps a second StartRunner call from subscribing twice, which would apply
    // each move twice.
    Corvane::SimpleGameControls::OnMove.Remove(this, &RunnerBehaviour::CheckInput);
    Corvane::SimpleGameControls::OnMove.Add(this, &RunnerBehaviour::CheckInput);
    // StopRunner does not add this back, so a later INGAME does not restart a stopped runner.
    if (StateManager* states = StateManager::Instance())
        states->UpdateStateChange.Remove(this, &RunnerBehaviour::OnStateChanged);
}

void RunnerBehaviour::StopRunner() {
    play = false;
    Corvane::SimpleGameControls::OnMove.Remove(this, &RunnerBehaviour::CheckInput);
}

void RunnerBehaviour::FinishLineReached() {
    if (GameTemplate::Snippets::GameManager* game = GameTemplate::Snippets::GameManager::Instance())
        game->Win();
    else
        Debug::LogWarning("[RunnerBehaviour] No sample game manager in the scene: the run ends without a win");
    // Clears play, so Update no longer reaches FollowPath and the end of the path is not reported
    // on each following frame.
    StopRunner();
}

void RunnerBehaviour::Update() {
    engine::Animator* animator = m_Animator.Get();
    if (!play) {
        if (animator) animator->SetFloat(kSpeedHash, 0.0f);
        return;
    }
    // The ratio is not clamped: speed 5 of 10 gives 0.5, speed 12 gives 1.2. The maximum must not
    // be zero.
    if (animator) animator->SetFloat(kSpeedHash, m_ForwardSpeed / m_MaxForwardSpeed);
    const float dt = engine::Time::deltaTime();
    switch (m_ControlType) {
        case ControlType::ROTATION_CONTROL:
            transform()->Translate(transform()->forward() * (m_ForwardSpeed * dt), engine::Space::World);
            break;
        case ControlType::TRANSLATION_CONTROL: FollowPath(dt); break;
        case ControlType::NONE: break;
    }
}

void RunnerBehaviour::FollowPath(float deltaTime) {
    // Covers an empty list as well as an index already past the last point.
    if (m_PathIndex < 0 || m_PathIndex >= static_cast<int>(pointList.size())) return;
    engine::Transform* t = transform();
    const engine::Vector3 point = pointList[static_cast<std::size_t>(m_PathIndex)];
    const engine::Quaternion look = engine::Quaternion::LookRotation(point - t->position(), t->up());
    // The third argument is a share of the remaining turn: a 0.02 s frame at turn speed 10 closes
    // 0.2 of it.
    t->SetRotation(engine::Quaternion::Slerp(t->rotation(), look, deltaTime * m_TurnSpeed));
    t->SetPosition(engine::Vector3::MoveTowards(t->position(), point, deltaTime * m_ForwardSpeed));
    if (engine::Vector3::Distance(t->position(), point) < kReachedDistance) {
        // At most one point is taken per frame, and the unused part of the step is not carried
        // over to the next point.
        ++m_PathIndex;
        if (m_PathIndex >= static_cast<int>(pointList.size())) FinishLineReached();
    }
}

void RunnerBehaviour::CheckInput(engine::Vector2, engine::Vector2 delta) {
    const float d = delta.x / kPixelsPerUnit;
    switch (m_ControlType) {
        case ControlType::TRANSLATION_CONTROL: {
            engine::GameObject* pawn = m_RunnerPawn.Get();
            if (!pawn) return;
            const float lo = m_TranslationClampedValue.x;
            const float hi = m_TranslationClampedValue.y;
            engine::Transform* p = pawn->transform();
            p->Translate(engine::Mathf::Clamp(d, lo, hi), 0.0f, 0.0f, engine::Space::Self);
            engine::Vector3 local = p->localPosition();
            // Limiting the step alone would let repeated swipes add up: with limits -2 and 2, a
            // pawn moved from 1.5 to 2.5 is put back at 2.
            local.x = engine::Mathf::Clamp(local.x, lo, hi);
            p->SetLocalPosition(local);
            break;
        }
        case ControlType::ROTATION_CONTROL:
            // A 50 pixel move at rotation speed 1300 in a 0.02 s frame turns 0.5 * 1300 * 0.02 =
            // 13 degrees.
            transform()->Rotate(engine::Vector3::up, d * m_RotationSpeed * engine::Time::deltaTime(),
                                engine::Space::World);
            break;
        case ControlType::NONE: break;
    }
}

void RunnerBehaviour::VisitFields(engine::FieldVisitor& v) {
    v("m_ControlType", m_ControlType);
    v("m_ForwardSpeed", m_ForwardSpeed);
    v("m_MaxForwardSpeed", m_MaxForwardSpeed);
    v("m_TranslationSpeed", m_TranslationSpeed);
    v("m_TurnSpeed", m_TurnSpeed);
    v("m_RotationSpeed", m_RotationSpeed);
    v("m_Path", m_Path);
    v("m_TranslationClampedValue", m_TranslationClampedValue);
    v("m_PathIndex", m_PathIndex);
    v("play", play);
    v("drawPointSpace", drawPointSpace);
    v("m_RunnerPawn", m_RunnerPawn);
    v("m_Animator", m_Animator);
    v("pointList", pointList);
}

}  // namespace Hollowmere::RunnerTemplate
