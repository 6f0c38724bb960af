/*
 * Seeds a generator from the clock when constructed, and shares one instance made at first use.
 */
#include "Corvane/Modules/SeededRandom/LehmerRandom.h"

#include "engine/compat/DateTime.h"

namespace Corvane {

LehmerRandom::LehmerRandom() { SetSeedFromTime(); }

LehmerRandom& LehmerRandom::GlobalInstance() {
    static LehmerRandom instance;
    return instance;
}

void LehmerRandom::SetSeedFromTime() {
    const auto ticks = engine::DateTime::Now().Ticks();
    // Keeps the low 32 bits of the ticks.
    SetSeed(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks)));
}

}  // namespace Corvane
