#pragma once
// A pawn that runs forward on its own once the game enters INGAME, steered by horizontal swipes,
// and wins the sample game at the end of its path.
//
// Waiting (listening for INGAME) -> Running (listening to finger moves) -> Stopped (after the
// last path point or the finish line). Before its first frame it samples its path into points
// m_DrawPointSpace apart (resolution 10).
//
// Every frame the animator's "Speed" is speed / max speed while running, else 0. Rotation
// control runs along its own forward; translation control turns towards the next point (by
// frame time x turn speed of the way), moves towards it by at most frame time x speed, and takes
// the next one once there; past the last point the run is won. A path without points never wins
// by itself.
//
// Steering, d = the move's x delta in pixels / 100: translation moves the pawn d along its own
// x, with both d and the pawn's local x kept within m_TranslationClampedValue (x the minimum,
// y the maximum); rotation turns the runner d x rotation speed x frame time degrees about the
// world's up, so the turn of one move depends on the frame rate.
#include <vector>

#include "Corvane/Modules/BezierCurve/BezierPath.h"
#include "Scripts/GameTemplate/State.h"
#include "Scripts/RunnerTemplate/ControlType.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Hollowmere::RunnerTemplate {

class RunnerBehaviour : public engine::Component {
public:
    ControlType m_ControlType = ControlType::NONE;
    float m_ForwardSpeed = 0.0f;
    float m_MaxForwardSpeed = 10.0f;
    float m_TranslationSpeed = 1.0f;  // not read
    float m_TurnSpeed = 10.0f;
    float m_RotationSpeed = 1300.0f;
    engine::Handle<Corvane::BezierPath> m_Path;
    engine::Vector2 m_TranslationClampedValue;
    int m_PathIndex = 0;
    bool play = false;
    float drawPointSpace = 0.5f;
    engine::Handle<engine::GameObject> m_RunnerPawn;
    engine::Handle<engine::Animator> m_Animator;
    std::vector<engine::Vector3> pointList;

    static constexpr int kPathResolution = 10;

    void Start() override;
    void Update() override;

    void StartRunner();
    void StopRunner();
    // Wins the sample game, then stops.
    void FinishLineReached();
    void CheckInput(engine::Vector2 position, engine::Vector2 delta);

    ControlType GetControlType() const { return m_ControlType; }
    float Speed() const { return m_ForwardSpeed; }
    float MaxForwardSpeed() const { return m_MaxForwardSpeed; }
    float TurnSpeed() const { return m_TurnSpeed; }
    float RotationSpeed() const { return m_RotationSpeed; }
    Corvane::BezierPath* Path() const { return m_Path.Get(); }
    engine::Vector2 TranslationClampedValue() const { return m_TranslationClampedValue; }
    engine::GameObject* RunnerPawn() const { return m_RunnerPawn.Get(); }
    bool IsRunning() const { return play; }

    void VisitFields(engine::FieldVisitor& v);

private:
    void OnStateChanged(GameTemplate::State state);
    void FollowPath(float deltaTime);
};

}  // namespace Hollowmere::RunnerTemplate
