/*
 * Keeps two process-wide lists, the callbacks waiting for the first consent answer and the
 * services that can erase player data, and runs them when the player answers or asks to be
 * forgotten. The consent panel empties the first through InvokeConsentCallbacks; the second stays
 * until services remove themselves or Reset is called. Later changes of consent travel through the
 * OnConsentChanged event instead.
 */
#include "Corvane/Modules/MobileToolkit/GDPR/GDPR.h"

#include <algorithm>

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRCommons.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPanel.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPrivacy.h"
#include "Corvane/Modules/MobileToolkit/GDPR/IGDPRForgettable.h"
#include "Corvane/Modules/MobileToolkit/InternetChecker/InternetChecker.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/sdk/SdkCallLog.h"

namespace Corvane {
namespace {

// A local static is built on first use, so code that runs during static initialisation can already
// queue a callback.
std::vector<GDPR::ConsentCallback>& Callbacks() {
    static std::vector<GDPR::ConsentCallback> callbacks;
    return callbacks;
}

// The pointers are not owned: a service must call RemoveForgettable before it dies, or ForgetUser
// would call through a dangling pointer.
std::vector<IGDPRForgettable*>& Forgettables() {
    static std::vector<IGDPRForgettable*> services;
    return services;
}

// The separator goes in front of an item once the text is non-empty: {"a", "b"} gives "a, b" and
// an empty list gives "nothing".
std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text.empty() ? "nothing" : text;
}

}  // namespace

void GDPR::AskConsentIfNeeded(ConsentCallback callback) {
    if (MobileToolkitProfile::Instance().AskConsent() == MobileToolkitProfile::AskConsentBehaviour::ShouldAsk) {
        if (callback) Callbacks().push_back(std::move(callback));
        GDPRPanel::InstantiatePanel(GDPRCommons::CurrentProjectType());
    } else if (callback) {
        callback();
    }
}

void GDPR::AddConsentCallback(ConsentCallback callback) {
    if (!callback) return;
    auto& list = Callbacks();
    // A null key means no identity, so such callbacks skip the search and are queued each time.
    if (callback.key() &&
        std::any_of(list.begin(), list.end(), [&](const ConsentCallback& c) { return c.key() == callback.key(); }))
        return;
    list.push_back(std::move(callback));
}

void GDPR::ChangeGDPRSettings() { GDPRPrivacy::InstantiatePanel(GDPRCommons::CurrentProjectType()); }

void GDPR::InvokeConsentCallbacks() {
    // Taken first: a callback that queues another one queues it for a later answer.
    std::vector<ConsentCallback> callbacks = std::move(Callbacks());
    // A moved-from vector is only promised to be valid, not empty, so it is cleared before
    // callbacks can add to it.
    Callbacks().clear();
    for (const ConsentCallback& callback : callbacks) callback();
}

void GDPR::InvokeChangeSettingsCallbacks() { OnConsentChanged.Invoke(); }

std::size_t GDPR::PendingConsentCallbacks() { return Callbacks().size(); }

void GDPR::AddForgettable(IGDPRForgettable* service) {
    if (service && std::find(Forgettables().begin(), Forgettables().end(), service) == Forgettables().end())
        Forgettables().push_back(service);
}

void GDPR::RemoveForgettable(IGDPRForgettable* service) { std::erase(Forgettables(), service); }

std::vector<std::string> GDPR::ForgetUser() {
    std::vector<std::string> erased;
    // Collects the names in order and keeps the first of any duplicates, so an item reported by
    // two sources is listed once.
    const auto add = [&](std::vector<std::string> items) {
        for (std::string& item : items)
            if (std::find(erased.begin(), erased.end(), item) == erased.end()) erased.push_back(std::move(item));
    };
    for (AnalyticsPlatform* platform : CvxAnalytics::Platforms()) add(platform->GDPRForgetUser());
    // Walks a copy, so a service that adds or removes itself while erasing does not invalidate the
    // loop.
    for (IGDPRForgettable* service : std::vector<IGDPRForgettable*>(Forgettables())) add(service->GDPRForgetUser());

    MobileToolkitProfile& profile = MobileToolkitProfile::Instance();
    add(profile.ForgetStoredValues());
    add(InternetChecker::ForgetStoredValues());
    // Withdrawn and stored: every later launch honours it until the player switches them on.
    profile.SetConsent(false, false);
    add({"AdsConsent", "AnalyticsConsent"});
    InvokeChangeSettingsCallbacks();

    add(engine::AnalyticsSink::EraseLog());
    add(engine::SdkCallLog::EraseAllFiles());
    if (const std::size_t queued = CvxAnalytics::DropQueuedEvents(); queued > 0)
        add({std::to_string(queued) + " analytics events not yet sent"});

    DEBUG_LOG("[GDPR] Forgot the player: " + Join(erased));
    // Sent only after the queue was dropped above, so this event is not thrown away with the older
    // ones.
    CvxAnalytics::LogEvent("gdpr_forgetme");
    return erased;
}

void GDPR::Reset() {
    Callbacks().clear();
    Forgettables().clear();
}

}  // namespace Corvane
