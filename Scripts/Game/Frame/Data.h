#pragma once
// The game's saved record: everything the player has achieved. Fields in stored order after
// the base fields; the skin lists hold one entry per skin, true when unlocked (the game
// manager fills empty lists with six entries, the first owned).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Scripts/GameTemplate/LevelBasedData.h"

class Data : public Hollowmere::GameTemplate::LevelBasedData {
public:
    // The skins of each kind a fresh record owns or not (the first owned).
    static constexpr std::size_t kDefaultSkinCount = 6;
    static constexpr std::int32_t kMaxKeys = 3;
    // Far past any upgrade's top level or any number of chests a player opens, and low enough
    // that the runway arithmetic built on these counters stays exact.
    static constexpr std::int32_t kCounterCeiling = 1'000'000;

    std::int32_t lastOpenChest = 0;
    std::int32_t endLevelDistanceSkill = 1;
    std::int32_t maxMultiplierReached = -1;
    std::int32_t keyCount = 0;
    bool keyRecovered = false;
    std::int32_t m_ChestRoomCuttingObjectSkinIndex = 0;
    std::int32_t CurrentSkinCharacterID = 0;
    std::int32_t CurrentSkinCuttingObjectID = 0;
    std::vector<bool> CharacterSkinsUnlocked;
    std::vector<bool> CuttingObjectSkinsUnlocked;
    bool IsShopFirstAccess = true;

    void VisitFields(engine::FieldVisitor& v) override;
    // Counters within their ranges, skin ids and the chest-room cursor within the skin lists
    // (an empty list counts as the six entries the game manager fills it with).
    void BringIntoRange(Hollowmere::GameTemplate::SaveSystem::RangeCheck& check) override;

    // The cutting-tool skin the chest room offers next: -1 when every entry is unlocked;
    // otherwise the first locked index after the cursor, else (resetting the cursor to 0) the
    // first locked index after 0, or -1.
    int GetLockedCuttingObjectSkinID();
    // Keeps currentIndex as the cursor when it is below the list length minus 1, else 0.
    void SetChestRoomCuttingObjectSkinIndex(int currentIndex);
};
