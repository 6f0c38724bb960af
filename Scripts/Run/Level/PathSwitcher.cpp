/*
 * Reacts to a body entering the trigger by having the level builder work out a new path list,
 * which then replaces the follower's own.
 */
#include "Scripts/Run/Level/PathSwitcher.h"

#include "Corvane/Modules/Core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace Run {

void PathSwitcher::Start() { m_LevelBuilder = GetComponentInParent<LevelBuilder>(); }

void PathSwitcher::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* body = other.attachedRigidbody();
    // A collider without a rigidbody can't lead to a follower, which is looked up on the body's
    // object.
    if (!body) return;
    if (Corvane::PathFollower* follower = body->GetComponent<Corvane::PathFollower>())
        SwitchPath(m_SecondPaths, *follower);
}

void PathSwitcher::SwitchPath(const std::vector<engine::Handle<Corvane::BezierPath>>& paths,
                              Corvane::PathFollower& pathFollower) {
    const LevelBuilder* builder = m_LevelBuilder.Get();
    const LevelBrick* brick = m_LevelBrick.Get();
    if (!builder || !brick) {
        Debug::LogWarning("[PathSwitcher] No level builder above the switcher, or no piece: the paths stay");
        return;
    }
    // The builder gets the current paths, the piece's own and the replacements; the follower
    // changes only through SetPaths.
    pathFollower.SetPaths(builder->SwitchPath(pathFollower.Paths(), brick->Paths(), paths));
}

}  // namespace Run
