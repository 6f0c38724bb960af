/*
 * Settles which pieces of a new cluster are shown, then moves those onto the collectibles' line.
 * Visibility has to come first, because the placing step skips inactive pieces. Without a
 * controller the pieces keep their template heights.
 */
#include "Scripts/Run/Runway/EndLevelCollectibleCurrencyPart.h"

#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Runway/EndLevelCollectibleCurrencyController.h"
#include "engine/scene/Transform.h"

namespace Run {

void EndLevelCollectibleCurrencyPart::VisitFields(engine::FieldVisitor& v) {
    v("m_Coins", m_Coins);
    v("m_Stars", m_Stars);
    v("m_LevelCoinsAppear", m_LevelCoinsAppear);
    v("m_LevelStarsAppear", m_LevelStarsAppear);
}

void EndLevelCollectibleCurrencyPart::Initialization() {
    const LevelManager* levels = LevelManager::Instance();
    const Library* library = Library::Instance();
    const int level = levels ? levels->LevelIndex() : 0;
    m_LevelCoinsAppear = level >= (library ? library->LevelCoinsAppear : 3);
    m_LevelStarsAppear = level >= (library ? library->LevelStarsAppear : 5);

    for (const auto& coin : m_Coins) {
        engine::GameObject* go = coin.Get();
        if (!go) continue;
        // With thresholds 3 and 5, level 2 hides the coins, levels 3 and 4 show them, and from
        // level 5 on they are left untouched.
        if (!m_LevelCoinsAppear)
            go->SetActive(false);
        else if (!m_LevelStarsAppear)
            go->SetActive(true);
    }
    for (const auto& star : m_Stars)
        if (engine::GameObject* go = star.Get()) go->SetActive(m_LevelStarsAppear);

    EndLevelCollectibleCurrencyController* line = EndLevelCollectibleCurrencyController::Instance();
    if (!line) return;
    auto place = [line](const std::vector<engine::Handle<engine::GameObject>>& pieces) {
        for (const auto& piece : pieces) {
            engine::GameObject* go = piece.Get();
            if (!go || !go->activeSelf()) continue;
            engine::Transform* t = go->transform();
            engine::Vector3 p = t->position();
            // Only the height changes; x and z stay as the template and spawn point set them.
            p.y = line->GetYPositionByZPosition(p.z);
            t->SetPosition(p);
        }
    };
    place(m_Coins);
    place(m_Stars);
}

}  // namespace Run
