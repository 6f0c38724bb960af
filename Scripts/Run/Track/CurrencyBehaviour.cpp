#include "Scripts/Run/Track/CurrencyBehaviour.h"

#include "Scripts/Coins/CoinAnimation_Spread.h"
#include "Scripts/Coins/Coins.h"
#include "Scripts/Run/Seams/SavedRecord.h"
#include "engine/compat/IntegerOps.h"
#include "engine/scene/SceneObjects.h"

namespace Run {

void CurrencyBehaviour::GlobalDetection() {
    // Without a record there is no purse to pay into; the pickup's feedback still plays.
    if (const Data* data = SavedRecord()) {
        const int total = engine::saturating::Add(data->coins, m_CollectibleAmout);
        // The interface's coin counter stores the total and counts its label; without one the
        // purse is set directly.
        if (CoinAnimation_Spread* counter = engine::FindObjectOfType<CoinAnimation_Spread>())
            counter->SetCoins(total);
        else
            Coins::SetCoins(total);
    }
    CollectibleBehaviour::GlobalDetection();
}

}  // namespace Run
