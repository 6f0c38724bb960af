#pragma once
// The consent hub. Services that need the player's consent (ads, analytics, attribution) wait
// for the first answer through consent callbacks, which run once, in order, when the player
// accepts the consent panel; later changes made in the privacy panel are announced by
// OnConsentChanged.
//
//   GDPR::AddConsentCallback(&AdManager::InitializeAfterConsent);   // a function: added once
//   GDPR::AskConsentIfNeeded();                                       // start-up
//   GDPR::ChangeGDPRSettings();                                       // a settings button
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace Corvane {

class IGDPRForgettable;

// A consent callback with an identity, so the same one is never queued twice: a plain function
// is its own identity; any other callable needs a key of the caller's (or has none, and is then
// never taken for a duplicate).
class GDPRConsentCallback {
public:
    GDPRConsentCallback() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, GDPRConsentCallback>>>
    GDPRConsentCallback(F&& f) {  // NOLINT(google-explicit-constructor): callbacks are passed as functions
        if constexpr (std::is_convertible_v<F, void (*)()>) {
            void (*fn)() = f;
            m_key = reinterpret_cast<const void*>(fn);
            m_fn = fn;
        } else {
            m_fn = std::function<void()>(std::forward<F>(f));
        }
    }
    GDPRConsentCallback(const void* key, std::function<void()> fn) : m_key(key), m_fn(std::move(fn)) {}

    explicit operator bool() const { return static_cast<bool>(m_fn); }
    const void* key() const { return m_key; }
    void operator()() const { m_fn(); }

private:
    const void* m_key = nullptr;
    std::function<void()> m_fn;
};

class GDPR {
public:
    using ConsentCallback = GDPRConsentCallback;

    // Raised after the player changed consent (privacy panel, forget-me).
    static inline engine::Event<> OnConsentChanged;

    // While the profile says consent must be asked: queues the callback (when given) and opens
    // the consent panel of the toolkit manager's project type; otherwise runs it at once.
    static void AskConsentIfNeeded(ConsentCallback callback = {});
    // Queues the callback for the first answer, unless the same one is already queued.
    static void AddConsentCallback(ConsentCallback callback);
    // Opens the privacy panel.
    static void ChangeGDPRSettings();

    // Runs the queued callbacks in order, then forgets them (the consent panel's accept).
    static void InvokeConsentCallbacks();
    // Raises OnConsentChanged (the privacy panel's back).
    static void InvokeChangeSettingsCallbacks();
    static std::size_t PendingConsentCallbacks();

    // Live services that keep data about the player (attribution adapters add themselves while
    // they exist; the analytics platforms are reached through the analytics front).
    static void AddForgettable(IGDPRForgettable* service);
    static void RemoveForgettable(IGDPRForgettable* service);

    // The player asked to be forgotten: every live service erases its data, the toolkit's
    // stored values go back to their defaults, both consents are recorded as withdrawn (and
    // announced), the analytics log and the events kept for analytics are deleted. Logs
    // "[GDPR] " with the list of what was erased and gives it; then sends "gdpr_forgetme".
    static std::vector<std::string> ForgetUser();

    // Forgets the queued callbacks and the services (tests).
    static void Reset();
};

}  // namespace Corvane
