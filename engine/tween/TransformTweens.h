#pragma once
// Shortcuts that tween a Transform. Each one targets the transform (so Tweens::Kill(transform)
// and friends find it, and a destroyed transform kills its tweens before they touch it again) and
// is created in the current world's manager. A null transform logs an error and gives an
// inactive tween.
//
//   Tweens::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack);
//   Tweens::Rotate(transform, {0, 270, 0}, 1.0f);                       // -90 degrees, the short way
//   Tweens::Rotate(transform, {0, 720, 0}, 2.0f, RotateMode::FastBeyond360);
//   Tweens::PunchScale(transform, {0.2f, 0.2f, 0.2f}, 0.3f, 8, 0.5f);
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

namespace engine {
class Transform;
}

namespace engine::Tweens {

// --- position (world, or local to the parent)
Tween Move(Transform* transform, Vector3 end, float duration, bool snapping = false);
Tween MoveX(Transform* transform, float end, float duration, bool snapping = false);
Tween MoveY(Transform* transform, float end, float duration, bool snapping = false);
Tween MoveZ(Transform* transform, float end, float duration, bool snapping = false);
Tween LocalMove(Transform* transform, Vector3 end, float duration, bool snapping = false);
Tween LocalMoveX(Transform* transform, float end, float duration, bool snapping = false);
Tween LocalMoveY(Transform* transform, float end, float duration, bool snapping = false);
Tween LocalMoveZ(Transform* transform, float end, float duration, bool snapping = false);
// count arcs of height jumpPower on the way to end.
Tween Jump(Transform* transform, Vector3 end, float jumpPower, int count, float duration, bool snapping = false);
Tween LocalJump(Transform* transform, Vector3 end, float jumpPower, int count, float duration, bool snapping = false);

// --- rotation: Euler angles in degrees, or quaternions (always the shortest way)
Tween Rotate(Transform* transform, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* transform, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateQuaternion(Transform* transform, Quaternion end, float duration);
Tween LocalRotateQuaternion(Transform* transform, Quaternion end, float duration);
// Turns to face a world point (the end rotation is taken when the tween is made).
Tween LookAt(Transform* transform, Vector3 towards, float duration, Vector3 up = Vector3::up);

// --- scale (local)
Tween Scale(Transform* transform, Vector3 end, float duration);
Tween Scale(Transform* transform, float end, float duration);
Tween ScaleX(Transform* transform, float end, float duration);
Tween ScaleY(Transform* transform, float end, float duration);
Tween ScaleZ(Transform* transform, float end, float duration);

// --- punch and shake (see PunchShake.h); rotation ones work on local Euler angles
Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f,
                    bool snapping = false);
Tween PunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween ShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);
Tween ShakeRotation(Transform* transform, float duration, float strength = 90.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true);
Tween ShakeScale(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);

// --- paths from the current position through points (world or local); with options.lookAhead
// or options.lookAtPoint the transform also turns (world or local rotation to match)
Tween Path(Transform* transform, std::vector<Vector3> points, float duration, const PathOptions& options = {});
Tween LocalPath(Transform* transform, std::vector<Vector3> points, float duration, const PathOptions& options = {});

// --- blendable: each adds only its own change, so several on one transform combine
Tween BlendableMoveBy(Transform* transform, Vector3 by, float duration, bool snapping = false);
Tween BlendableLocalMoveBy(Transform* transform, Vector3 by, float duration, bool snapping = false);
// mode: WorldAxisAdd turns about world axes, anything else about the transform's own axes.
Tween BlendableRotateBy(Transform* transform, Vector3 by, float duration, RotateMode mode = RotateMode::WorldAxisAdd);
Tween BlendableLocalRotateBy(Transform* transform, Vector3 by, float duration,
                             RotateMode mode = RotateMode::LocalAxisAdd);
Tween BlendableScaleBy(Transform* transform, Vector3 by, float duration);

}  // namespace engine::Tweens
