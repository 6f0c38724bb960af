/*
 * Makes the coin components known to the serialized-type registry under the names given here,
 * after the counting-text and sprite-burst widgets they depend on. The static flag is set before
 * any registration, so a repeated call returns without registering anything twice.
 */
#include "Scripts/Coins/CoinTypes.h"

#include "Corvane/Widgets/CountingText/CountingTextTypes.h"
#include "Corvane/Widgets/SpriteBurst/SpriteBurstTypes.h"
#include "Scripts/Coins/CoinAnimation_Spread.h"
#include "Scripts/Coins/CoinManager.h"
#include "Scripts/Coins/Coins.h"
#include "engine/assets/SerializedTypes.h"

void RegisterCoinTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Corvane::RegisterCountingTextTypes();
    Corvane::RegisterSpriteBurstTypes();
    const std::string module = CORVANE_MODULE;
    engine::SerializedTypes::Register<Coins>("Coins", module);
    engine::SerializedTypes::Register<CoinAnimation_Spread>("CoinAnimation_Spread", module);
    engine::SerializedTypes::Register<CoinManager>("CoinManager", module);
}
