/*
 * Defines the record that the XML tests write and read, with its fields spread over a chain of
 * three structs. The derived structs visit their base first and then their own members, so the
 * visiting order, which is also the element order in the XML, runs from version to
 * IsShopFirstAccess. The name strings become the element names, and the initializers are what a
 * fresh record holds before anything is read into it.
 */
#pragma once
// A record shaped like the game's saved record: three classes, base fields first.
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"

namespace sample {

struct BaseData {
    std::string version = "0.0.0";
    int coins = 0;
    bool firstConnection = false;
    bool vibrations = true;
    bool sounds = true;

    void VisitFields(engine::FieldVisitor& v) {
        v("version", version);
        v("coins", coins);
        v("firstConnection", firstConnection);
        v("vibrations", vibrations);
        v("sounds", sounds);
    }
};

struct LevelBasedData : BaseData {
    int level = 0;

    void VisitFields(engine::FieldVisitor& v) {
        // Has to stay ahead of level: the expected text of a fresh record lists the base fields
        // first.
        BaseData::VisitFields(v);
        v("level", level);
    }
};

struct Data : LevelBasedData {
    int lastOpenChest = 0;
    int endLevelDistanceSkill = 1;
    int maxMultiplierReached = -1;
    int keyCount = 0;
    bool keyRecovered = false;
    int m_ChestRoomCuttingObjectSkinIndex = 0;
    int CurrentSkinCharacterID = 0;
    int CurrentSkinCuttingObjectID = 0;
    std::vector<bool> CharacterSkinsUnlocked;
    std::vector<bool> CuttingObjectSkinsUnlocked;
    bool IsShopFirstAccess = true;

    void VisitFields(engine::FieldVisitor& v) {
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
};

}  // namespace sample
