/*
 * Keeps a button's clickable state in step with rewarded video availability and reports how a
 * shown video ended. Status notices go from OnAdStatusChanged through the delayed ApplyStatusLate
 * to SetAvailable; a click goes from OnClicked to the ad manager and comes back through
 * OnAfterClose. m_waitingForClose is true just while the button is subscribed to the close event,
 * which keeps adding and removing that subscription paired.
 */
#include "Corvane/Widgets/RewardedAd/RewardedAdButton.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/BaseRewardedAd.h"
#include "Corvane/Modules/MobileToolkit/Settings/BuildSettings.h"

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
    // Notices tell of changes, so the state at start is read directly; the status event fires here
    // too.
    SetAvailable(AdManager::IsAdReady(AdType::RewardedVideo));
    AdManager::OnAdStatusChanged.Add(this, &RewardedAdButton::OnAdStatusChanged);
    m_clickListener = onClick().AddListener([this] { OnClicked(); }, this);
}

void RewardedAdButton::OnDestroy() {
    AdManager::OnAdStatusChanged.Remove(this, &RewardedAdButton::OnAdStatusChanged);
    if (m_waitingForClose) BaseRewardedAd::OnAfterClose.Remove(this, &RewardedAdButton::OnAfterClose);
    m_waitingForClose = false;
    engine::Button::OnDestroy();
}

void RewardedAdButton::SetAvailable(bool available) {
    SetInteractable(available);
    OnRewardedAdStatusChanged.Invoke(available);
}

void RewardedAdButton::OnAdStatusChanged(AdType type, AdStatus status) {
    AdManager::StaticStartCoroutine(ApplyStatusLate(engine::Handle<RewardedAdButton>(this), type, status));
}

engine::Routine RewardedAdButton::ApplyStatusLate(engine::Handle<RewardedAdButton> button, AdType type,
                                                  AdStatus status) {
    co_await engine::WaitForSeconds(kStatusDelay);
    RewardedAdButton* b = button.Get();
    // The button may have been destroyed during the wait, so it is checked before use. Notices for
    // other ad types end here, and statuses other than the two below leave the button as it is.
    if (!b || b->markedForDestruction() || type != AdType::RewardedVideo) co_return;
    if (status == AdStatus::Show) {
        b->SetAvailable(false);
    } else if (status == AdStatus::LoadSuccess) {
        b->SetAvailable(true);
    }
}

void RewardedAdButton::OnClicked() {
    if (m_PlacementName.empty()) {
        Debug::LogError("[RewardedAdButton] No placement set!");
        return;
    }
    // Asked again at the click, because the clickable state follows the manager with a delay and
    // may be out of date.
    if (!AdManager::IsAdReady(AdType::RewardedVideo)) return;
    // Subscribed before the video is shown, so that a close reported during ShowAd is heard; the
    // flag prevents a second subscription.
    if (!m_waitingForClose) BaseRewardedAd::OnAfterClose.Add(this, &RewardedAdButton::OnAfterClose);
    m_waitingForClose = true;
    AdManager::ShowAd(AdType::RewardedVideo, m_PlacementName);
    // If ShowAd has already reported the close, the flag is down and the outcome is not reported
    // twice.
    if (BuildSettings::IsPlaytest() && m_IncludedInPlaytests && m_waitingForClose) OnAfterClose(true);
}

void RewardedAdButton::OnAfterClose(bool success) {
    BaseRewardedAd::OnAfterClose.Remove(this, &RewardedAdButton::OnAfterClose);
    // Cleared before the event, so a handler that triggers another click starts with a fresh
    // subscription.
    m_waitingForClose = false;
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
