/*
 * Stores, range-checks and queries the game's part of the saved record. VisitFields and
 * BringIntoRange each handle the base record first and then the fields added here. The two
 * chest-room methods share a cursor into the cutting-tool skin list: one searches onward from it
 * for a locked skin, the other moves it when a visit ends, so successive visits go round the
 * locked skins.
 */
#include "Scripts/Game/Frame/Data.h"

#include <algorithm>
#include <cstdint>

void Data::VisitFields(engine::FieldVisitor& v) {
    LevelBasedData::VisitFields(v);
    v("lastOpenChest", lastOpenChest);
    v("endLevelDistanceSkill", endLevelDistanceSkill);
    v("maxMultiplierReached", maxMultiplierReached);
    v("keyCount", keyCount);
    v("keyRecovered", keyRecovered);
    v("m_ChestRoomCuttingObjectSkinIndex", m_ChestRoomCuttingObjectSkinIndex);
    v("CurrentSkinCharacterID", CurrentSkinCharacterID);
    v("CurrentSkinCuttingObjectID", CurrentSkinCuttingObjectID);
    v("CharacterSkinsUnlocked", CharacterSkinsUnlocked);
    v("CuttingObjectSkinsUnlocked", CuttingObjectSkinsUnlocked);
    v("IsShopFirstAccess", IsShopFirstAccess);
}

namespace {

// The last index of a skin list, counting an empty one as the default list.
std::int32_t LastSkinIndex(const std::vector<bool>& unlocked) {
    const std::size_t count = unlocked.empty() ? Data::kDefaultSkinCount : unlocked.size();
    // Six entries give 5, and so does an empty list. The cap keeps the narrowing to 32 bits in
    // range.
    return static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX) - 1);
}

// The first locked entry after `after`, or -1.
int FirstLockedAfter(const std::vector<bool>& unlocked, std::int64_t after) {
    for (std::size_t i = 0; i < unlocked.size(); ++i)
        if (static_cast<std::int64_t>(i) > after && !unlocked[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

// The upper limits for skin ids come from the lists' current lengths, so the lists must already be
// loaded when this runs.
void Data::BringIntoRange(Hollowmere::GameTemplate::SaveSystem::RangeCheck& check) {
    LevelBasedData::BringIntoRange(check);
    check.Clamp("lastOpenChest", lastOpenChest, 0, kCounterCeiling);
    check.Clamp("endLevelDistanceSkill", endLevelDistanceSkill, 1, kCounterCeiling);
    check.Clamp("maxMultiplierReached", maxMultiplierReached, -1, INT32_MAX);
    check.Clamp("keyCount", keyCount, 0, kMaxKeys);
    check.Clamp("m_ChestRoomCuttingObjectSkinIndex", m_ChestRoomCuttingObjectSkinIndex, 0,
                LastSkinIndex(CuttingObjectSkinsUnlocked));
    check.Clamp("CurrentSkinCharacterID", CurrentSkinCharacterID, 0, LastSkinIndex(CharacterSkinsUnlocked));
    check.Clamp("CurrentSkinCuttingObjectID", CurrentSkinCuttingObjectID, 0, LastSkinIndex(CuttingObjectSkinsUnlocked));
}

// An empty list counts as fully unlocked and gives -1. With entries 1 and 3 locked and the cursor
// at 3, nothing is found after 3, so the cursor goes to 0 and the second search returns 1.
int Data::GetLockedCuttingObjectSkinID() {
    const auto& list = CuttingObjectSkinsUnlocked;
    if (std::all_of(list.begin(), list.end(), [](bool b) { return b; })) return -1;
    const int next = FirstLockedAfter(list, m_ChestRoomCuttingObjectSkinIndex);
    if (next != -1) return next;
    m_ChestRoomCuttingObjectSkinIndex = 0;
    return FirstLockedAfter(list, 0);
}

void Data::SetChestRoomCuttingObjectSkinIndex(int currentIndex) {
    // Signed arithmetic makes an empty list give -1 instead of wrapping to a huge value. With six
    // entries the last index is 5: a cursor of 4 is kept, while 5 becomes 0 because nothing lies
    // after it to search.
    const std::int64_t lastIndex = static_cast<std::int64_t>(CuttingObjectSkinsUnlocked.size()) - 1;
    m_ChestRoomCuttingObjectSkinIndex = currentIndex < lastIndex ? currentIndex : 0;
}
