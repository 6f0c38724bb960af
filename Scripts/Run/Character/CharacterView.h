#pragma once
// The runner's animation front: animator parameters, the upper-body layer and the tool holder's
// poses for jumps and flights.
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Animator.h"
#include "engine/scene/Component.h"

namespace Run {

class CharacterModel;

class CharacterView : public engine::Component {
public:
    const std::string ANIMATOR_SPEED_ID = "Speed";
    const std::string ANIMATOR_JUMP_ID = "Jump";
    const std::string ANIMATOR_HELICOPTER_ID = "Helicopter";
    const std::string ANIMATOR_WIN_ID = "Win";
    const std::string ANIMATOR_LOSE_ID = "Lose";
    const std::string ANIMATOR_LAYER_TOPBODY_ID = "TopBody";
    const std::string ANIMATOR_SINK_ID = "Sink";
    const std::string SWOOP_JUMP_ID = "Jump";

    engine::Handle<CharacterModel> m_CharacterModel;
    engine::Handle<engine::Animator> m_Animator;
    engine::Vector3 m_JumpCuttingObjectPosition;
    engine::Vector3 m_JumpCuttingObjectRotation;
    float m_StartJumpAnimationDuration = 0.4f;
    float m_StopJumpAnimationDuration = 0.25f;
    engine::Vector3 m_HelicopterCuttingObjectPosition;
    engine::Vector3 m_HelicopterCuttingObjectRotation;
    float m_HelicopterAnimationDuration = 0.4f;

    void VisitFields(engine::FieldVisitor& v);

    void Awake() override;
    void Initialization() { SetSpeedAnimation(0.0f); }
    void SetSpeedAnimation(float speed);
    void SetJumpAnimation(bool jump);
    void DoJumpAnimation(bool jump);
    void SetHelicopterAnimation(bool helicopter);
    void SetWinAnimation();
    void SetLoseAnimation();
    void SetSinkAnimation();
    void ActiveTopLayer(bool active, float duration);
    // The body and the tool holder back in the poses they woke up in, and the animator back in
    // its default state: a won or lost run leaves them in their last pose (the Win, Lose and
    // Sink states have no way out, the fatal fall moves the body away).
    void ResetForNewLevel();

    engine::GameObject* m_StickmanTransform() const;

private:
    struct LocalPose {
        engine::Handle<engine::Transform> transform;
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale;
    };
    void RecordPose(engine::Transform* t, bool withChildren);
    void SetTopLayerWeight(float weight);
    void PoseToolHolder(engine::Vector3 position, engine::Vector3 rotation, float duration);

    std::vector<LocalPose> m_StartPoses;
};

}  // namespace Run
