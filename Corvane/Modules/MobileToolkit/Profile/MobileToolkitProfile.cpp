#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"

#include "Corvane/Modules/Core/TimeExtensions.h"
#include "engine/compat/DateTime.h"
#include "engine/platform/Application.h"

namespace Corvane {

MobileToolkitProfile::MobileToolkitProfile() = default;

std::unique_ptr<MobileToolkitProfile>& MobileToolkitProfile::Slot() {
    static std::unique_ptr<MobileToolkitProfile> instance;
    return instance;
}

MobileToolkitProfile& MobileToolkitProfile::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new MobileToolkitProfile());
    return *slot;
}

void MobileToolkitProfile::ResetInstance() { Slot().reset(); }

void MobileToolkitProfile::AdInterSeen() {
    m_AdsInterSeen.AlterValue(1);
    m_AdsInterSeen.Save(true);
}

void MobileToolkitProfile::AdRewardedSeen() {
    m_AdsRewardedSeen.AlterValue(1);
    m_AdsRewardedSeen.Save(true);
}

void MobileToolkitProfile::UpdateFirebaseRemoteLatestVersion() {
    m_FirebaseRemoteLatestVersion.SetValue(engine::Application::version());
    m_FirebaseRemoteLatestVersion.Save(true);
}

void MobileToolkitProfile::RegisterForAttribution() {
    m_RegisteredForAttribution.SetValue(true);
    m_RegisteredForAttribution.Save(false);
    m_RegisteredForAttributionTimestamp.SetValue(TimeExtensions::ToTimestamp(engine::DateTime::Now()));
    m_RegisteredForAttributionTimestamp.Save(true);
}

void MobileToolkitProfile::EnforceGDPR() {
    m_AskConsent.SetValue(AskConsentBehaviour::ShouldAsk);
    m_AnalyticsConsent.SetValue(true);
    m_AdsConsent.SetValue(true);
}

void MobileToolkitProfile::SetConsent(bool adConsent, bool analyticsConsent) {
    m_AdsConsent.SetValue(adConsent);
    m_AnalyticsConsent.SetValue(analyticsConsent);
    m_AskConsent.SetValue(AskConsentBehaviour::HasAsked);
    m_AdsConsent.Save(true);
    m_AnalyticsConsent.Save(true);
    m_AskConsent.Save(true);
}

std::vector<std::string> MobileToolkitProfile::ForgetStoredValues() {
    m_AdsInterSeen.SetValue(0);
    m_AdsRewardedSeen.SetValue(0);
    m_FirebaseRemoteLatestVersion.SetValue("");
    m_RegisteredForAttribution.SetValue(false);
    m_RegisteredForAttributionTimestamp.SetValue(0.0);
    m_AdsInterSeen.Save(false);
    m_AdsRewardedSeen.Save(false);
    m_FirebaseRemoteLatestVersion.Save(false);
    m_RegisteredForAttribution.Save(false);
    m_RegisteredForAttributionTimestamp.Save(true);
    return {"AdsInterSeen", "AdsRewardedSeen", "FirebaseRemoteLatestVersion", "RegisteredForAttribution",
            "RegisteredForAttributionTS"};
}

}  // namespace Corvane
