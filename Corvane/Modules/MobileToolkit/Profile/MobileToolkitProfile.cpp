/*
 * Changes the values kept for the mobile services and decides when they reach the store. SetValue
 * and AlterValue change a field in memory, and Save writes it, with true asking for a flush as
 * well. Methods that change several related fields may therefore leave the flush to the last Save.
 * All of this works on the single object held in Slot().
 */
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
    // The constructor is private, so std::make_unique could not call it.
    if (!slot) slot.reset(new MobileToolkitProfile());
    return *slot;
}

// References taken from Instance() earlier dangle after this.
void MobileToolkitProfile::ResetInstance() { Slot().reset(); }

void MobileToolkitProfile::AdInterSeen() {
    m_adsInterSeen.AlterValue(1);
    m_adsInterSeen.Save(true);
}

void MobileToolkitProfile::AdRewardedSeen() {
    m_adsRewardedSeen.AlterValue(1);
    m_adsRewardedSeen.Save(true);
}

void MobileToolkitProfile::UpdateFirebaseRemoteLatestVersion() {
    m_firebaseRemoteLatestVersion.SetValue(engine::Application::version());
    m_firebaseRemoteLatestVersion.Save(true);
}

void MobileToolkitProfile::RegisterForAttribution() {
    m_registeredForAttribution.SetValue(true);
    m_registeredForAttribution.Save(false);
    m_registeredForAttributionTimestamp.SetValue(TimeExtensions::ToTimestamp(engine::DateTime::Now()));
    m_registeredForAttributionTimestamp.Save(true);
}

// Overwrites the answers in memory even when AskConsent() is already HasAsked, so call it only
// when the question is to be put again.
void MobileToolkitProfile::EnforceGDPR() {
    m_askConsent.SetValue(AskConsentBehaviour::ShouldAsk);
    m_AnalyticsConsent.SetValue(true);
    m_adsConsent.SetValue(true);
}

void MobileToolkitProfile::SetConsent(bool adConsent, bool analyticsConsent) {
    m_adsConsent.SetValue(adConsent);
    m_AnalyticsConsent.SetValue(analyticsConsent);
    m_askConsent.SetValue(AskConsentBehaviour::HasAsked);
    // The answers are saved before the ask state, so a first run cut short here cannot store
    // HasAsked without them.
    m_adsConsent.Save(true);
    m_AnalyticsConsent.Save(true);
    m_askConsent.Save(true);
}

std::vector<std::string> MobileToolkitProfile::ForgetStoredValues() {
    // These values repeat the defaults given to the fields in the header and must change with
    // them.
    m_adsInterSeen.SetValue(0);
    m_adsRewardedSeen.SetValue(0);
    m_firebaseRemoteLatestVersion.SetValue("");
    m_registeredForAttribution.SetValue(false);
    m_registeredForAttributionTimestamp.SetValue(0.0);
    m_adsInterSeen.Save(false);
    m_adsRewardedSeen.Save(false);
    m_firebaseRemoteLatestVersion.Save(false);
    m_registeredForAttribution.Save(false);
    // The only flush, so it has to stay after the other four saves.
    m_registeredForAttributionTimestamp.Save(true);
    // The keys are written out by hand and must match those in the header; a field added to the
    // reset needs its key here too.
    return {"AdsInterSeen", "AdsRewardedSeen", "FirebaseRemoteLatestVersion", "RegisteredForAttribution",
            "RegisteredForAttributionTS"};
}

}  // namespace Corvane
