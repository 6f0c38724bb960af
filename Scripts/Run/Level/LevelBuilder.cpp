/*
 * Lays a level's pieces in a chain and keeps the list of paths that runs through them. PlaceBricks
 * resets a spawn position and rotation, which PlaceBrick uses and then advances for the next
 * piece. BuildPath gathers the paths in piece order and has to be called again after the piece
 * list changes, while SwitchPath edits a copy of a path list.
 */
#include "Scripts/Run/Level/LevelBuilder.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Run {

using engine::Handle;

void LevelBuilder::PlaceBricks(const std::vector<Handle<LevelBrick>>& bricks) {
    m_LevelBricks = bricks;
    if (m_LevelBricks.empty()) return;
    m_CurrentSpawnPosition = engine::Vector3::zero;
    m_CurrentSpawnRotation = engine::Quaternion::identity;
    for (const auto& brick : m_LevelBricks)
        if (LevelBrick* b = brick.Get()) PlaceBrick(*b);
}

void LevelBuilder::PlaceBrick(LevelBrick& brick) {
    brick.transform()->SetLocalPositionAndRotation(m_CurrentSpawnPosition, m_CurrentSpawnRotation);
    // The piece must be placed first, because its end offset follows its new axes. The turn is
    // added last, so it affects only the pieces after this one.
    m_CurrentSpawnPosition += brick.GetEndBrickPosition();
    m_CurrentSpawnRotation = m_CurrentSpawnRotation * engine::Quaternion::Euler(brick.EndBrickRotation());
}

void LevelBuilder::BuildPath() {
    m_Paths.clear();
    for (const auto& brick : m_LevelBricks)
        if (const LevelBrick* b = brick.Get())
            for (const auto& path : b->Paths())
                if (path) m_Paths.push_back(path);
}

std::vector<Handle<Corvane::BezierPath>> LevelBuilder::SwitchPath(
    const std::vector<Handle<Corvane::BezierPath>>& pathFollowerPaths,
    const std::vector<Handle<Corvane::BezierPath>>& oldPaths,
    const std::vector<Handle<Corvane::BezierPath>>& newPaths) const {
    std::vector<Handle<Corvane::BezierPath>> paths = pathFollowerPaths;
    const std::size_t count = std::max(oldPaths.size(), newPaths.size());
    // Index of the latest path replaced or inserted; surplus paths are added or removed just after
    // it.
    std::size_t last = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (k < newPaths.size() && k < oldPaths.size()) {
            // An old path that is not in the list is skipped, and its new one is not added.
            const auto it = std::find(paths.begin(), paths.end(), oldPaths[k]);
            if (it != paths.end()) {
                *it = newPaths[k];
                last = static_cast<std::size_t>(it - paths.begin());
            }
        } else if (k < newPaths.size()) {
            // Follower a, b, c with old b and new x, y: x replaces b at index 1, then y goes in at
            // 2, giving a, x, y, c. The min covers an empty list.
            const std::size_t at = std::min(last + 1, paths.size());
            paths.insert(paths.begin() + static_cast<std::ptrdiff_t>(at), newPaths[k]);
            last = at;
        } else if (last + 1 < paths.size()) {
            // Removes by position, not by value, so it relies on the old paths being consecutive.
            // Follower a, b, c with old a, b and new x gives x, c.
            paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(last + 1));
        }
    }
    return paths;
}

// Drops the first matching entry only; the object and m_Paths are left alone.
void LevelBuilder::RemoveBrick(LevelBrick* brick) {
    const auto it = std::find(m_LevelBricks.begin(), m_LevelBricks.end(), Handle<LevelBrick>(brick));
    if (it != m_LevelBricks.end()) m_LevelBricks.erase(it);
}

void LevelBuilder::FindBricks() {
    m_LevelBricks.clear();
    for (engine::Transform* child : transform()->children()) {
        engine::GameObject* go = child->gameObject();
        // Tests the child's own flag, so an inactive parent does not exclude it.
        if (!go->activeSelf()) continue;
        if (LevelBrick* brick = go->GetComponent<LevelBrick>()) m_LevelBricks.emplace_back(brick);
    }
}

}  // namespace Run
