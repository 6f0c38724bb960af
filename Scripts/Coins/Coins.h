#pragma once
// The purse: the coin balance of the current saved record (`coins`) and the event that tells
// listeners it changed. Gain and Spend raise it with the change (+amount, -amount), SetCoins with
// the new balance; always after the balance is written. Nothing checks the sign: callers test
// Enough first where it matters, and a balance may go negative. Additions wrap like the
// record's 32-bit integer.
//
// Without a current record each operation throws, as reading the record does.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Coins : public engine::Component {
public:
    static inline engine::Event<int> onChanged;

    static void Gain(int amount);
    static void Spend(int amount);
    static void SetCoins(int amount);
    static bool Enough(int amount);
    static std::int32_t Balance();
};
