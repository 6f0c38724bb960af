/*
 * Turns the cutting tool's streak count into a localised word on one of several spawners. Awake
 * fills the word keys that the callback indexes, and disabling the object clears the texts still
 * on show.
 */
#include "Scripts/Game/Interface/FloatingTextController.h"

#include <algorithm>

#include "Corvane/Modules/Localization/LocalizationEngine.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"

void FloatingTextController::Awake() {
    // Replaces whatever keys the content supplied, in the order the streak shows them.
    m_LocalizationGrassCuttingPaths = {LOCALIZATION_GRASSCUTTING_NICE_PATH, LOCALIZATION_GRASSCUTTING_AWESOME_PATH,
                                       LOCALIZATION_GRASSCUTTING_PERFECT_PATH};
    Run::CuttingObjectBehaviour::OnCuttingGrassPerfectly.Add(this, &FloatingTextController::OnCuttingGrassPerfectly);
}

void FloatingTextController::OnDisable() {
    for (const auto& spawner : m_FloatingTextSpawners)
        if (Corvane::FloatingTextSpawner* s = spawner.Get()) s->Clear();
}

void FloatingTextController::OnCuttingGrassPerfectly(int count) {
    // Limits the index to what both lists can serve: five spawners and three words give a turn of
    // 3.
    const std::size_t turn = std::min(m_FloatingTextSpawners.size(), m_LocalizationGrassCuttingPaths.size());
    if (turn == 0) return;
    // Widened first: the streak is never negative in play, but a negative count must not pick
    // an index outside the turn.
    const long long n = static_cast<long long>(turn);
    // With a turn of 3, counts 0, 1, 2 and 3 give 0, 1, 2 and 0, and -1 gives 2.
    const std::size_t index = static_cast<std::size_t>(((static_cast<long long>(count) % n) + n) % n);
    Corvane::FloatingTextSpawner* spawner = m_FloatingTextSpawners[index].Get();
    // An empty slot skips the praise for this cut; the next count moves on as usual.
    if (!spawner) return;
    spawner->Spawn(Corvane::LocalizationEngine::GetText(m_LocalizationGrassCuttingPaths[index],
                                                        Corvane::LocalizationEngine::Case::UpperCase));
}

void FloatingTextController::VisitFields(engine::FieldVisitor& v) {
    v("m_FloatingTexts", m_FloatingTexts);
    v("m_FloatingTextSpawners", m_FloatingTextSpawners);
    v("m_LocalizationGrassCuttingPaths", m_LocalizationGrassCuttingPaths);
}
