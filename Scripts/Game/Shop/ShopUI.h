#pragma once
// The shop screen (state SKIN): two tabs of skins in one grid of cells (index = skin id), the
// live preview, equipping, buying a random locked skin with coins, and the rewarded coin gift.
//
// Buying: the price is the price table's entry at the number of owned cells of the tab; a price
// of 0 means not for sale (the cutting-tool tab, whose skins come from the chest room, and past
// the end of the table): the buy look is off and a tap does nothing. With too few coins a tap
// gives its click and the price stays red. Otherwise the clicks stop and, with one locked cell,
// it is bought at once; with several, a highlight hops between them, slowing down (the gap
// grows by the curve's value), and the cell highlighted last is bought. The coins are spent and
// the skin granted together when the pick ends (the balance checked again there), so a pause or
// a quit in the middle stores the record as it was, and closing the shop in the middle ends the
// pick at once on the highlighted cell.
//
// Leaving the shop reports "skin_choice:" for each kind whose equipped skin changed; the first
// visit ever reports the "shop_first_access" progression.
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Widgets/RewardedAd/RewardedAdButton.h"
#include "Scripts/Game/Shop/NotifyDot.h"
#include "Scripts/Game/Shop/SkinSelector.h"
#include "Scripts/Game/Shop/SkinUnlockButton.h"
#include "Scripts/Game/Shop/Tab.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"

class ShopUI : public engine::Component {
public:
    using SkinType = Run::SkinType;

    static constexpr float UNLOCK_RANDOM_TOLERANCE_VALUE = 0.01f;  // not used
    static constexpr std::string_view ANALYTICS_SHOP_FIRST_ACCESS_NAME = "shop_first_access";

    float m_UnlockRandomDuration = 2.0f;
    float m_UnlockRandomDefaultOffset = 0.05f;
    engine::AnimationCurve m_UnlockRandomOffsetCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Handle<Corvane::RewardedAdButton> m_CoinsRewardedAdButton;
    engine::Handle<SkinUnlockButton> m_SkinUnlockButton;
    std::vector<engine::Handle<engine::Text>> m_CoinsRewardedTexts;
    std::vector<engine::Handle<Tab>> m_Tabs;
    std::vector<engine::Handle<SkinSelector>> m_SkinSelectors;
    engine::Handle<NotifyDot> m_NotifyDot;

    void VisitFields(engine::FieldVisitor& v);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void Initialization();
    void SetUpSkinSelectors();
    void Tab_OnButtonSelected(Tab* newTab);
    void UpdateUnlockSkinButton();
    // The buy button.
    void UnlockRandomSkin();
    void UnlockSkin(SkinSelector* skinSelector);
    void BaseRewardedAd_onAfterClose(bool rewarded);
    // The gift button's own feedback.
    void OnClickRewardedButton();

    std::vector<SkinSelector*> ComputeSkinLocked() const;
    int GetIndexInSkinSelectors(const SkinSelector* skinSelector) const;
    static std::vector<int> CreateRandomIndexList(const std::vector<SkinSelector*>& skinSelectors,
                                                  const SkinSelector* currentSkinSelector);
    void BlockInput(bool blockInput);

    Tab* CurrentTab() const { return m_CurrentTab.Get(); }
    bool Locked() const { return m_Lock; }
    // The cell the running pick shows; nullptr when none runs.
    SkinSelector* PickedCell() const { return m_PickCurrent.Get(); }
    // The price of the next skin of the current tab (0: not for sale).
    int CurrentPrice() const;

    // "skin_unlock:" / "skin_choice:" followed by "character:" or "cuttingobject:" and the id as
    // four digits.
    static std::string SkinEventName(std::string_view prefix, SkinType kind, int id);

private:
    engine::Routine C_UnlockRandomSkin(std::vector<SkinSelector*> skinSelectors);
    void GameManager_OnSkinUpdated();
    int UnlockedCellCount() const;
    void StopPick();
    void RefreshDot();

    engine::Handle<Tab> m_CurrentTab;
    bool m_Lock = false;
    int m_PendingPrice = 0;
    engine::RoutineHandle m_SkinUnlockCoroutine;
    engine::Handle<SkinSelector> m_PickCurrent;
    int m_EnterCharacterSkinID = -1;
    int m_EnterCuttingObjectSkinID = -1;
    std::vector<engine::Subscription> m_TabSubscriptions;
    engine::Subscription m_CharacterSkinUpdated;
    engine::Subscription m_CuttingObjectSkinUpdated;
    engine::Handle<Corvane::RewardedAdButton> m_GiftListened;
    std::uint64_t m_GiftListener = 0;
};
