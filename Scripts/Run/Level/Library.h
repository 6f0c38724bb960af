/*
 * Holds the tuning values, level list, prices, materials and skins that other code reads through
 * the singleton. Content fills the members through VisitFields, and the initial values here stand
 * for whatever it doesn't set. The skin getters chain two steps: the saved record gives an id, and
 * the id is an index into the matching list.
 */
#pragma once
// The game's table of tuning values and assets set in content, with skin and price lookups.
#include <array>
#include <string_view>
#include <vector>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Scripts/Run/Skins/SkinScriptableObject.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

namespace Run {

// GetSkinPrice has a price table for Character only.
enum class SkinType { Character = 0, CuttingObject = 1 };

class Library : public Corvane::SingletonComponent<Library> {
public:
    // The quotes are the typographic ones of the rich-text sprite tag as the game writes it.
    static constexpr std::string_view SHOP_COINS_PREFIX =
        "<sprite name=\xE2\x80\x9C"
        "Coins\xE2\x80\x9D> ";

    // A default that content may replace through VisitFields.
    float m_PlayerForwardSpeed = 8.0f;
    // Shared by every run; a cheat sets it.
    static inline float LateralControlMultiplier = 1.6f;
    float m_PlayerCuttingGrassForwardSpeed = 6.0f;
    float m_ForwardSpeedMultiplicator = 1.0f;
    float m_BladeSizeMin = 0.5f;
    int LevelCoinsAppear = 3;
    int LevelStarsAppear = 5;
    // Indexed by the saved 0-based level. The size is also the point where LevelManager turns to
    // generated levels, so adding or removing an entry moves every generated level's place, and an
    // empty list means no level is built at all.
    std::vector<engine::Handle<engine::GameObject>> m_Levels;
    float m_MultiplierSizeZValue = 2.0f;
    int UnlockLevelUpgradeButton = 2;
    int UnlockLevelShop = 2;
    // Both arrays hold three zeros until content sets them.
    std::array<float, 3> GrassSpacing{};
    std::array<int, 3> GrassDensity{};
    int FirstGoldenChest = 2;
    int GoldenChestRepetition = 3;
    float ShowRateDialogDelay = 0.0f;
    int m_ShopCoinsRewarded = 0;
    int m_ShopCoinsRewardedToSpawn = 0;
    // Indexed separately from m_CharacterSkins: with 4 prices and 6 skins, skins 4 and 5 cost 0.
    std::vector<int> m_ShopCharacterSkinPrices;
    engine::Handle<engine::Material> m_CharacterMaterial;
    engine::Handle<engine::Material> DarkMaterial;
    engine::Handle<engine::Material> GeneralMaterial;
    // A skin's id is its index here.
    std::vector<engine::Handle<CharacterSkinScriptableObject>> m_CharacterSkins;
    // Ids are indices here too, and the saved record stores them, so reordering either skin list
    // changes what an existing save refers to.
    std::vector<engine::Handle<CuttingObjectSkinScriptableObject>> m_CuttingObjectSkins;

    // LateralControlMultiplier is not visited, being static and shared rather than part of one
    // asset. A new tuning member needs a line here to be reached by the visitor.
    void VisitFields(engine::FieldVisitor& v) {
        v("m_PlayerForwardSpeed", m_PlayerForwardSpeed);
        v("m_PlayerCuttingGrassForwardSpeed", m_PlayerCuttingGrassForwardSpeed);
        v("m_ForwardSpeedMultiplicator", m_ForwardSpeedMultiplicator);
        v("m_BladeSizeMin", m_BladeSizeMin);
        v("LevelCoinsAppear", LevelCoinsAppear);
        v("LevelStarsAppear", LevelStarsAppear);
        v("m_Levels", m_Levels);
        v("m_MultiplierSizeZValue", m_MultiplierSizeZValue);
        v("UnlockLevelUpgradeButton", UnlockLevelUpgradeButton);
        v("UnlockLevelShop", UnlockLevelShop);
        v("GrassSpacing", GrassSpacing);
        v("GrassDensity", GrassDensity);
        v("FirstGoldenChest", FirstGoldenChest);
        v("GoldenChestRepetition", GoldenChestRepetition);
        v("ShowRateDialogDelay", ShowRateDialogDelay);
        v("m_ShopCoinsRewarded", m_ShopCoinsRewarded);
        v("m_ShopCoinsRewardedToSpawn", m_ShopCoinsRewardedToSpawn);
        v("m_ShopCharacterSkinPrices", m_ShopCharacterSkinPrices);
        v("m_CharacterMaterial", m_CharacterMaterial);
        v("DarkMaterial", DarkMaterial);
        v("GeneralMaterial", GeneralMaterial);
        v("m_CharacterSkins", m_CharacterSkins);
        v("m_CuttingObjectSkins", m_CuttingObjectSkins);
    }

    // 0 for the cutting tool, and past the end of the price table.
    int GetSkinPrice(SkinType skinType, int index) const;
    // Returns the saved id as it is, without checking it against the list.
    int GetLoadedCharacterSkinID() const;
    int GetLoadedCuttingObjectSkinID() const;
    // nullptr past the end of the list.
    CharacterSkinScriptableObject* GetCharacterSkin(int id) const;
    // Null for a negative id or one past the end of the list.
    CuttingObjectSkinScriptableObject* GetCuttingObjectSkin(int id) const;
    // Null when the saved id has no entry, such as id 5 in a list of 4, so callers must check.
    CharacterSkinScriptableObject* GetLoadedCharacterSkin() const {
        return GetCharacterSkin(GetLoadedCharacterSkinID());
    }
    CuttingObjectSkinScriptableObject* GetLoadedCuttingObjectSkin() const {
        return GetCuttingObjectSkin(GetLoadedCuttingObjectSkinID());
    }
    // Takes effect for every reader at once and lasts until it is set again; the value isn't
    // limited to a range.
    static void SetLateralControlMultiplier(float value) { LateralControlMultiplier = value; }
};

}  // namespace Run
