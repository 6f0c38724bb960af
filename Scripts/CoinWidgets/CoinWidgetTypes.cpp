/*
 * Registers the coin widgets under CORVANE_MODULE on the first call, after running
 * RegisterCoinTypes; later calls return at the static flag.
 */
#include "Scripts/CoinWidgets/CoinWidgetTypes.h"

#include "Scripts/CoinWidgets/CoinInstantiator.h"
#include "Scripts/CoinWidgets/CoinText.h"
#include "Scripts/Coins/CoinTypes.h"
#include "engine/assets/SerializedTypes.h"

void RegisterCoinWidgetTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCoinTypes();
    engine::SerializedTypes::Register<CoinText>("CoinText", CORVANE_MODULE);
    engine::SerializedTypes::Register<CoinInstantiator>("CoinInstantiator", CORVANE_MODULE);
}
