#include "Corvane/Widgets/RewardedAd/RewardedAdButton.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"

namespace Corvane {

// The events' persistent calls are content and copy along; their code listeners do not.
RewardedAdButton::RewardedAdButton(const RewardedAdButton& other)
    : engine::Button(other),
      OnRewardedAdStatusChanged(other.OnRewardedAdStatusChanged),
      OnRewardedAdCompleted(other.OnRewardedAdCompleted),
      m_PlacementName(other.m_PlacementName),
      m_IncludedInPlaytests(other.m_IncludedInPlaytests) {}

void RewardedAdButton::Start() {
    engine::Button::Start();
    SetAvailable(AdManager::IsAdReady(AdType::RewardedVideo));
    AdManager::OnAdStatusChanged.Add(this, &RewardedAdButton::OnAdStatusChanged);
    m_ClickListener = onClick().AddListener([this] { OnClicked(); }, this);
}

void RewardedAdButton::OnDestroy() {
    AdManager::OnAdStatusChanged.Remove(this, &RewardedAdButton::OnAdStatusChanged);
    BaseRewardedAd::OnAfterClose.Remove(this, &RewardedAdButton::OnAfterClose);
    engine::Button::OnDestroy();
}

void RewardedAdButton::SetAvailable(bool available) {
    SetInteractable(available);
    OnRewardedAdStatusChanged.Invoke(available);
}

void RewardedAdButton::OnAdStatusChanged(AdType type, AdStatus status) {
    if (type != AdType::RewardedVideo) return;
    if (status == AdStatus::Show) SetAvailable(false);
    else if (status == AdStatus::LoadSuccess) SetAvailable(true);
}

void RewardedAdButton::OnClicked() {
    if (m_PlacementName.empty()) {
        Debug::LogError("[RewardedAdButton] No placement set!");
        return;
    }
    if (!AdManager::IsAdReady(AdType::RewardedVideo)) return;
    BaseRewardedAd::OnAfterClose.Add(this, &RewardedAdButton::OnAfterClose);
    AdManager::ShowAd(AdType::RewardedVideo, m_PlacementName);
}

void RewardedAdButton::OnAfterClose(bool success) {
    BaseRewardedAd::OnAfterClose.Remove(this, &RewardedAdButton::OnAfterClose);
    OnRewardedAdCompleted.Invoke(success);
}

void RewardedAdButton::VisitFields(engine::FieldVisitor& v) {
    engine::Button::VisitFields(v);
    v("OnRewardedAdStatusChanged", OnRewardedAdStatusChanged);
    v("OnRewardedAdCompleted", OnRewardedAdCompleted);
    v("m_PlacementName", m_PlacementName);
    v("m_IncludedInPlaytests", m_IncludedInPlaytests);
}

}  // namespace Corvane
