#pragma once
// What the mobile services keep across launches: the ads-seen counters, the attribution
// registration and the consent answers, each a preference field under its own key. Made on
// first use; a fresh installation stores every default at once.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Corvane/Modules/PlayerPrefsFields/PlayerPrefsFields.h"
#include "engine/assets/EnumNames.h"

namespace Corvane {

class MobileToolkitProfile {
public:
    enum class AskConsentBehaviour : std::int32_t { Default = 0, ShouldAsk = 1, HasAsked = 2 };

    static MobileToolkitProfile& Instance();
    // Drops the instance so that the next use reads the store again (tests that swap stores).
    static void ResetInstance();

    std::int32_t AdsInterSeenCount() const { return m_adsInterSeen.GetValue(); }
    std::int32_t AdsRewardedSeenCount() const { return m_adsRewardedSeen.GetValue(); }
    // +1, written and flushed at once.
    void AdInterSeen();
    void AdRewardedSeen();

    const std::string& FirebaseRemoteLatestVersion() const { return m_firebaseRemoteLatestVersion.GetValue(); }
    // Stores the application's version text, flushed.
    void UpdateFirebaseRemoteLatestVersion();

    bool RegisteredForAttribution() const { return m_registeredForAttribution.GetValue(); }
    double RegisteredForAttributionTimestamp() const { return m_registeredForAttributionTimestamp.GetValue(); }
    // The flag is written without a flush; the time stamp (local epoch seconds) then flushes both.
    void RegisterForAttribution();

    AskConsentBehaviour AskConsent() const { return m_askConsent.GetValue(); }
    bool AdsConsent() const { return m_adsConsent.GetValue(); }
    bool AnalyticsConsent() const { return m_AnalyticsConsent.GetValue(); }
    // In memory only: the consent must be asked, and both consents count as given until it is.
    // A launch that ends before the answer asks again next time.
    void EnforceGDPR();
    // Both answers and the ask state HasAsked, each written and flushed.
    void SetConsent(bool adConsent, bool analyticsConsent);
    // The player asked to be forgotten: the seen counters, the remote version and the
    // attribution registration go back to their defaults, saved and flushed. The consent
    // fields are left to SetConsent. Gives the keys it reset.
    std::vector<std::string> ForgetStoredValues();

private:
    MobileToolkitProfile();

    IntPlayerPrefsField m_adsInterSeen{"AdsInterSeen", 0};
    IntPlayerPrefsField m_adsRewardedSeen{"AdsRewardedSeen", 0};
    StringPlayerPrefsField m_firebaseRemoteLatestVersion{"FirebaseRemoteLatestVersion", ""};
    BoolPlayerPrefsField m_registeredForAttribution{"RegisteredForAttribution", false};
    DoublePlayerPrefsField m_registeredForAttributionTimestamp{"RegisteredForAttributionTS", 0.0};
    EnumPlayerPrefsField<AskConsentBehaviour> m_askConsent{"AskConsent", AskConsentBehaviour::Default};
    BoolPlayerPrefsField m_adsConsent{"AdsConsent", false};
    BoolPlayerPrefsField m_AnalyticsConsent{"AnalyticsConsent", false};

    static std::unique_ptr<MobileToolkitProfile>& Slot();
};

inline std::span<const engine::EnumName> EnumNames(MobileToolkitProfile::AskConsentBehaviour) {
    using A = MobileToolkitProfile::AskConsentBehaviour;
    static constexpr engine::EnumName names[] = {
        {"Default", A::Default}, {"ShouldAsk", A::ShouldAsk}, {"HasAsked", A::HasAsked}};
    return names;
}

}  // namespace Corvane
