#pragma once
// The game's saved record: everything the player has achieved. Fields in stored order after
// the base fields; the skin lists hold one entry per skin, true when unlocked (the game
// manager fills empty lists with six entries, the first owned).
#include <cstdint>
#include <vector>

#include "Scripts/GameTemplate/LevelBasedData.h"

class Data : public Hollowmere::GameTemplate::LevelBasedData {
public:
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

    // The cutting-tool skin the chest room offers next: -1 when every entry is unlocked;
    // otherwise the first locked index after the cursor, else (resetting the cursor to 0) the
    // first locked index after 0, or -1.
    int GetLockedCuttingObjectSkinID();
    // Keeps currentIndex as the cursor when it is below the list length minus 1, else 0.
    void SetChestRoomCuttingObjectSkinIndex(int currentIndex);
};
