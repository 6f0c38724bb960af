#pragma once
// The player's key counter: the current saved record's keyCount, always within 0..3. Every
// change goes through SetKeys, which clamps, stores and then raises onChanged with the new
// count (also when the clamped count is the old one). Without a current record nothing is
// stored or raised and the count reads 0.
#include "engine/core/Event.h"

class Keys {
public:
    static constexpr int kMaximumKeys = 3;

    static inline engine::Event<int> onChanged;

    static void SetKeys(int value);
    static void AddKey(int addValue);
    static void RemoveKey(int removeValue);
    // False without a current record.
    static bool HasMaximumKeys();
    static int Count();
};
