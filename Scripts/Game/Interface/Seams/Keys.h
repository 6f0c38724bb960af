#pragma once
// The player's key count (0 to 3) over the saved record.
//
// Seam: the key operations, their clamp and change event come with the chest room. So far only
// the question the end-of-level chain asks: whether the player holds all three keys.
#include "Scripts/Game/Frame/Data.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"

class Keys {
public:
    static constexpr int kMaximumKeys = 3;

    // False without a current record.
    static bool HasMaximumKeys() {
        const auto data = Hollowmere::GameTemplate::SaveSystem::BaseData::GetInstance<Data>();
        return data && data->keyCount == kMaximumKeys;
    }
};
