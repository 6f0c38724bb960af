#pragma once
// The demo's character: a path follower along the level builder's paths, and a visual child
// that side-steps while Q (left) or D (right) is held, at m_LateralSpeed units a second within
// m_ClampPosition (D wins when both are held). After every update the animator's "Speed" is the
// follower's forward speed over m_MaxAnimationFowardSpeed.
#include <string_view>

#include "Corvane/Modules/BezierCurve/PathFollower.h"
#include "Scripts/Run/Level/LevelBuilder.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector2.h"
#include "engine/render/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Hollowmere::Demos {

class DEMO_Character : public engine::Component {
public:
    static constexpr std::string_view ANIMATOR_SPEED_NAME = "Speed";

    engine::Handle<Run::LevelBuilder> m_LevelBuilder;
    engine::Handle<Corvane::PathFollower> m_PathFollower;
    engine::Handle<engine::Animator> m_Animator;
    float m_MaxAnimationFowardSpeed = 20.0f;
    engine::Handle<engine::Transform> m_Child;
    engine::Vector2 m_ClampPosition{-2.0f, 2.0f};
    float m_LateralSpeed = 5.0f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Hands the builder's current paths to the follower and sets it going.
    void FollowLevel();

    Corvane::PathFollower* PathFollower() const { return m_PathFollower.Get(); }
    float CurrentXLocalPosition() const;

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Hollowmere::Demos
