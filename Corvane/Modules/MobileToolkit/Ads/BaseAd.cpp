/*
 * Runs the load, show and retry cycle of an ad unit and passes the provider's answers on to the ad
 * manager. Load resolves the name to an id and reaches the provider through _Load and
 * RequestProviderLoad, which drops requests while one is pending. OnLoadSuccess or OnLoadError
 * ends the pending load, and an error schedules another Load after a delay.
 */
#include "Corvane/Modules/MobileToolkit/Ads/BaseAd.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"

namespace Corvane {

BaseAd::BaseAd(AdManager& manager, AdType adType) : m_Manager(&manager), m_AdType(adType) {}

void BaseAd::Load(std::string_view placementName) {
    m_PlacementName = placementName.empty() ? m_Manager->DefaultPlacementName(m_AdType) : std::string(placementName);
    m_PlacementID = m_Manager->PlacementID(m_AdType, m_PlacementName);
    _Load(m_PlacementID);
}

bool BaseAd::Show(std::string_view placementName) {
    // Only the name changes; the id stays that of the last Load, since the ad was loaded for it. A
    // later retry loads by this new name.
    m_PlacementName = std::string(placementName);
    return _Show(m_PlacementID);
}

void BaseAd::Hide() { _Hide(); }

void BaseAd::_Load(const std::string& placementID) {
    if (!Ready()) RequestProviderLoad(placementID);
}

bool BaseAd::IsLoading() const { return m_loadInFlight || (m_retry && m_Manager->IsRunning(m_retry)); }

void BaseAd::RequestProviderLoad(const std::string& placementID) {
    if (IsLoading()) return;
    // Set before the call because a provider may answer from inside ProviderLoad; setting it
    // afterwards would leave the unit loading forever.
    m_loadInFlight = true;
    ProviderLoad(placementID);
}

bool BaseAd::StartProviderShow(const std::string& placementID, bool& onScreen) {
    onScreen = true;
    if (ProviderShow(placementID)) return true;
    onScreen = false;
    // Must come before _Load, which does nothing while the unit is ready.
    SetReady(false);
    _Load(placementID);
    return false;
}

void BaseAd::OnShow() {
    m_Manager->AdSeen(m_AdType, m_PlacementName, m_NetworkID);
    SendAdStatusNotification(AdStatus::Show);
}

void BaseAd::OnShowError(std::string_view error) { SendAdStatusNotification(AdStatus::ShowError, error); }

void BaseAd::OnHide() {
    m_Manager->AdClosed(m_AdType);
    SendAdStatusNotification(AdStatus::Hide);
}

void BaseAd::OnClick() {
    m_Manager->AdClicked(m_AdType, m_PlacementName, m_NetworkID);
    SendAdStatusNotification(AdStatus::Click);
}

void BaseAd::OnLoadSuccess() {
    m_loadInFlight = false;
    // Set before the notification, so a listener that asks Ready sees the loaded ad.
    SetReady(true);
    SendAdStatusNotification(AdStatus::LoadSuccess);
}

void BaseAd::OnLoadError(std::string_view error) {
    m_loadInFlight = false;
    SetReady(false);
    SendAdStatusNotification(AdStatus::LoadError, error);
    if (!m_retry || !m_Manager->IsRunning(m_retry)) m_retry = m_Manager->StartCoroutine(RestartLoadRequest());
}

void BaseAd::SendAdStatusNotification(AdStatus status, std::string_view errorMessage) {
    m_Manager->SendAdStatusNotification(m_AdType, status);
    if (!errorMessage.empty()) {
        Debug::LogWarning("[AdFlow] Ad " + std::string(ToString(m_AdType)) + " (" + m_NetworkID + ") error " +
                          std::string(ToString(status)) + ": " + std::string(errorMessage));
    }
}

engine::Routine BaseAd::RestartLoadRequest() {
    co_await engine::WaitForSeconds(TIME_BETWEEN_REQUESTS);
    // This routine is still running here, so with the handle kept IsLoading would be true and
    // RequestProviderLoad would drop the very load the retry is for.
    m_retry = {};
    Load(m_PlacementName);
}

}  // namespace Corvane
