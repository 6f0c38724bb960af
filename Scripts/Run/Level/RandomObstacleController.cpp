/*
 * Uses a seeded draw to leave a single obstacle of the list switched on, so an equal random state
 * gives an equal choice.
 */
#include "Scripts/Run/Level/RandomObstacleController.h"

#include "Corvane/Modules/SeededRandom/Random.h"

namespace Run {

void RandomObstacleController::Randomize(Corvane::LehmerRandom& random) {
    if (!HasActiveObstacle()) return;
    // The draw covers the whole list, switched-off entries included. The check above means the
    // list is not empty here.
    const int k = Corvane::Maths::Random::RandomIndex(static_cast<int>(m_Obstacles.size()), random);
    ActiveAllObstaclesExcept(m_Obstacles[static_cast<std::size_t>(k)].Get(), false);
}

bool RandomObstacleController::HasActiveObstacle() const {
    for (const auto& o : m_Obstacles)
        if (const engine::GameObject* go = o.Get(); go && go->activeSelf()) return true;
    return false;
}

void RandomObstacleController::ActiveAllObstaclesExcept(engine::GameObject* except, bool active) {
    for (const auto& o : m_Obstacles) {
        engine::GameObject* go = o.Get();
        if (!go) continue;
        // With active false, except goes on and the others off; with true it is the reverse.
        go->SetActive(go == except ? !active : active);
    }
    if (except && !active) except->SetActive(true);
}

void RandomObstacleController::ActiveObstacle(engine::GameObject* obstacle, bool active) {
    if (obstacle) obstacle->SetActive(active);
}

}  // namespace Run
