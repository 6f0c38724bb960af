/*
 * Compares world positions on every late update; with no runner the object stays.
 */
#include "Scripts/Run/Track/CheckLimitDistance.h"

#include "Scripts/Run/Character/CharacterModel.h"
#include "engine/scene/SceneObjects.h"

namespace Run {

void CheckLimitDistance::LateUpdate() {
    const CharacterModel* character = CharacterModel::Instance();
    if (!character) return;
    const engine::Vector3 runner = character->transform()->position();
    const engine::Vector3 self = transform()->position();
    // The z test spares objects still ahead, however far. The distance is the full 3D one: 6 past
    // in z and 8 aside gives 10, enough for a limit of 10.
    if (runner.z > self.z && engine::Vector3::Distance(runner, self) >= m_LimitDistanceToDestroy)
        engine::Destroy(gameObject());
}

}  // namespace Run
