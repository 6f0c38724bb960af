/*
 * Simulates an ad mediation SDK for one world, with scripts in place of a network. A call is
 * logged, then its answer is queued some frames ahead and delivered by a Raise method, which logs
 * the event and invokes the callbacks of that format. Tests may call the same Raise methods
 * directly. Interstitials and rewarded ads share one load, ready and show path, in which showing
 * uses up the loaded ad; banners keep their own state and retry failed loads by themselves.
 */
#include "engine/platform/sdk/MaxSdk.h"

#include "engine/scene/World.h"

namespace engine {
namespace {

const char* FormatName(MaxAdFormat format) {
    switch (format) {
        case MaxAdFormat::Banner: return "Banner";
        case MaxAdFormat::Interstitial: return "Interstitial";
        case MaxAdFormat::Rewarded: return "Rewarded";
    }
    return "Unknown";
}

// This spelling goes into MaxAdInfo::AdFormat, where game code can see it; FormatName only builds
// event names for the log.
const char* FormatCode(MaxAdFormat format) {
    switch (format) {
        case MaxAdFormat::Banner: return "BANNER";
        case MaxAdFormat::Interstitial: return "INTER";
        case MaxAdFormat::Rewarded: return "REWARDED";
    }
    return "UNKNOWN";
}

SdkArgs Unit(std::string_view adUnitId) { return SdkArgs().Text("adUnitId", adUnitId); }

// Interstitial with "LoadedEvent" gives "OnInterstitialLoadedEvent".
std::string EventName(MaxAdFormat format, const char* what) { return std::string("On") + FormatName(format) + what; }

}  // namespace

std::string MaxErrorInfo::ToString() const {
    return "MaxError(code: " + std::to_string(Code) + ", message: " + Message + ")";
}

MaxAdCallbacks& IMaxSdk::Callbacks(MaxAdFormat format) {
    switch (format) {
        case MaxAdFormat::Banner: return Banner;
        case MaxAdFormat::Interstitial: return Interstitial;
        // Leaves the switch for the return below, which also serves values outside the enum, so a
        // valid reference comes back in every case.
        case MaxAdFormat::Rewarded: break;
    }
    return Rewarded;
}

IMaxSdk& MaxSdk() { return FakeMaxSdk::Current(); }

FakeMaxSdk::FakeMaxSdk(World& world) : m_answers(world) {}

FakeMaxSdk& FakeMaxSdk::Current() { return World::Current().Service<FakeMaxSdk>(); }

// A unit that was never created, or was destroyed, counts as not visible.
bool FakeMaxSdk::BannerVisible(std::string_view adUnitId) const {
    const auto it = m_banners.find(adUnitId);
    return it != m_banners.end() && it->second.visible;
}

MaxAdInfo FakeMaxSdk::InfoFor(MaxAdFormat format, std::string_view adUnitId) const {
    // The format is used directly as an index into three scripts, so it must be one of the
    // declared values 0 to 2.
    const Script& script = m_scripts[static_cast<int>(format)];
    return MaxAdInfo{std::string(adUnitId), FormatCode(format), script.network, "fake-" + std::string(adUnitId), "",
                     script.revenue};
}

void FakeMaxSdk::CompleteInitialization() {
    // Makes the event fire once per fake: if a test completes initialization by hand, the answer
    // still queued by InitializeSdk does nothing.
    if (m_initialized) return;
    // Set before the event, so a handler that asks IsInitialized() gets true.
    m_initialized = true;
    const MaxSdkConfiguration configuration{true, "FR"};
    m_log.Event("OnSdkInitializedEvent", SdkArgs().Bool("isSuccessfullyInitialized", true).Text("countryCode", "FR"));
    OnSdkInitializedEvent.Invoke(configuration);
}

void FakeMaxSdk::RaiseLoaded(MaxAdFormat format, std::string_view adUnitId) {
    if (format == MaxAdFormat::Banner) {
        // Looks up without inserting, so raising this for an unknown banner still fires the event
        // but does not create the banner.
        if (auto it = m_banners.find(adUnitId); it != m_banners.end()) it->second.loaded = true;
    } else {
        m_loaded[static_cast<int>(format)][std::string(adUnitId)] = true;
    }
    m_log.Event(EventName(format, "LoadedEvent"), Unit(adUnitId));
    // The loaded flag is already set here, so a handler may show the ad straight away.
    Callbacks(format).OnAdLoadedEvent.Invoke(std::string(adUnitId), InfoFor(format, adUnitId));
}

void FakeMaxSdk::RaiseLoadFailed(MaxAdFormat format, std::string_view adUnitId, MaxErrorInfo error) {
    m_log.Event(EventName(format, "LoadFailedEvent"),
                Unit(adUnitId).Int("code", error.Code).Text("message", error.Message));
    Callbacks(format).OnAdLoadFailedEvent.Invoke(std::string(adUnitId), error);
}

void FakeMaxSdk::RaiseClicked(MaxAdFormat format, std::string_view adUnitId) {
    m_log.Event(EventName(format, "ClickedEvent"), Unit(adUnitId));
    Callbacks(format).OnAdClickedEvent.Invoke(std::string(adUnitId), InfoFor(format, adUnitId));
}

void FakeMaxSdk::RaiseHidden(MaxAdFormat format, std::string_view adUnitId) {
    // Only the logged name differs for banners; they use the same OnAdHiddenEvent. The banner's
    // visible flag is not touched.
    m_log.Event(EventName(format, format == MaxAdFormat::Banner ? "CollapsedEvent" : "HiddenEvent"), Unit(adUnitId));
    Callbacks(format).OnAdHiddenEvent.Invoke(std::string(adUnitId), InfoFor(format, adUnitId));
}

void FakeMaxSdk::RaiseDisplayFailed(MaxAdFormat format, std::string_view adUnitId, MaxErrorInfo error) {
    m_log.Event(EventName(format, "DisplayFailedEvent"),
                Unit(adUnitId).Int("code", error.Code).Text("message", error.Message));
    Callbacks(format).OnAdDisplayFailedEvent.Invoke(std::string(adUnitId), error, InfoFor(format, adUnitId));
}

void FakeMaxSdk::RaiseRevenuePaid(MaxAdFormat format, std::string_view adUnitId) {
    RaiseRevenuePaid(format, adUnitId, InfoFor(format, adUnitId));
}

void FakeMaxSdk::RaiseRevenuePaid(MaxAdFormat format, std::string_view adUnitId, MaxAdInfo info) {
    m_log.Event(EventName(format, "RevenuePaidEvent"), Unit(adUnitId)
                                                           .Text("networkName", info.NetworkName)
                                                           .Number("revenue", info.Revenue)
                                                           .Text("adFormat", info.AdFormat)
                                                           .Text("placement", info.Placement));
    Callbacks(format).OnAdRevenuePaidEvent.Invoke(std::string(adUnitId), info);
}

void FakeMaxSdk::RaiseReward(std::string_view adUnitId) {
    // The amount is fixed; the script decides only whether Show grants a reward at all.
    const MaxReward reward{"coins", 1};
    m_log.Event("OnRewardedReceivedRewardEvent",
                Unit(adUnitId).Text("label", reward.Label).Int("amount", reward.Amount));
    Rewarded.OnAdReceivedRewardEvent.Invoke(std::string(adUnitId), reward, InfoFor(MaxAdFormat::Rewarded, adUnitId));
}

void FakeMaxSdk::SetSdkKey(std::string_view key) {
    m_key = std::string(key);
    // The key is a secret of the app's account: the log says a key came, never which.
    m_log.Call("SetSdkKey", SdkArgs().Int("keyLength", static_cast<std::int64_t>(key.size())));
}

void FakeMaxSdk::InitializeSdk() {
    m_log.Call("InitializeSdk");
    if (initFrames >= 0) m_answers.After(initFrames, [this] { CompleteInitialization(); });
}

void FakeMaxSdk::SetHasUserConsent(bool consent) {
    m_consent = consent;
    m_log.Call("SetHasUserConsent", SdkArgs().Bool("hasUserConsent", consent));
}

void FakeMaxSdk::CreateBanner(std::string_view adUnitId, MaxBannerPosition position) {
    m_log.Call("CreateBanner", Unit(adUnitId).Int("position", static_cast<std::int64_t>(position)));
    // Creating the same unit again resets it to hidden and not loaded, and raises BannersCreated()
    // but not BannerCount(). The entry has to be there when the load answers, since Load drops
    // answers for banners it cannot find.
    m_banners[std::string(adUnitId)] = BannerState{};
    ++m_bannersCreated;
    Load(MaxAdFormat::Banner, adUnitId);
}

void FakeMaxSdk::SetBannerBackgroundColor(std::string_view adUnitId, Color color) {
    m_log.Call("SetBannerBackgroundColor",
               Unit(adUnitId).Number("r", color.r).Number("g", color.g).Number("b", color.b).Number("a", color.a));
}

void FakeMaxSdk::ShowBanner(std::string_view adUnitId) {
    m_log.Call("ShowBanner", Unit(adUnitId));
    const auto it = m_banners.find(adUnitId);
    if (it == m_banners.end()) return;
    it->second.visible = true;
    // A banner on screen is paid for once it displays.
    if (it->second.loaded) {
        m_answers.After(1, [this, id = std::string(adUnitId)] {
            // Checked again when the frame comes, so a banner hidden or destroyed in between earns
            // nothing. The id is copied into the capture because the caller's string_view may no
            // longer be valid by then.
            if (BannerVisible(id)) RaiseRevenuePaid(MaxAdFormat::Banner, id);
        });
    }
}

void FakeMaxSdk::HideBanner(std::string_view adUnitId) {
    m_log.Call("HideBanner", Unit(adUnitId));
    // The loaded flag stays, so showing the banner again needs no new load and queues another
    // payment.
    if (auto it = m_banners.find(adUnitId); it != m_banners.end()) it->second.visible = false;
}

void FakeMaxSdk::DestroyBanner(std::string_view adUnitId) {
    m_log.Call("DestroyBanner", Unit(adUnitId));
    // Also ends a retry chain: the next load answer finds no entry and returns without an event.
    if (auto it = m_banners.find(adUnitId); it != m_banners.end()) m_banners.erase(it);
}

MaxBannerLayout FakeMaxSdk::GetBannerLayout(std::string_view adUnitId) {
    m_log.Call("GetBannerLayout", Unit(adUnitId));
    if (m_banners.find(adUnitId) == m_banners.end()) return {};
    return bannerLayout;
}

void FakeMaxSdk::Load(MaxAdFormat format, std::string_view adUnitId) {
    const Script& script = ScriptOf(format);
    m_answers.After(script.loadFrames, [this, format, id = std::string(adUnitId)] {
        // The delay was fixed when the load was requested, but the outcome is read now, so a test
        // can still change fill or loadError while the answer is pending.
        const Script& now = ScriptOf(format);
        if (format == MaxAdFormat::Banner && m_banners.find(id) == m_banners.end()) return;
        if (now.fill) {
            RaiseLoaded(format, id);
            return;
        }
        // For a banner, the retry waits bannerRetryFrames less loadFrames, because the new load
        // adds loadFrames again: by default 60 - 1 = 59 frames, plus 1, which puts failures 60
        // frames apart.
        RaiseLoadFailed(format, id, now.loadError);
        // A created banner keeps trying on its own, as the SDK's refresh does.
        if (format == MaxAdFormat::Banner)
            m_answers.After(now.bannerRetryFrames - now.loadFrames, [this, id] { Load(MaxAdFormat::Banner, id); });
    });
}

bool FakeMaxSdk::IsReady(MaxAdFormat format, std::string_view adUnitId) {
    const Script& script = ScriptOf(format);
    // A scripted answer overrides the real state in both directions: true makes an unloaded ad
    // showable, false blocks a loaded one.
    if (script.ready) return *script.ready;
    const auto& loaded = m_loaded[static_cast<int>(format)];
    const auto it = loaded.find(adUnitId);
    return it != loaded.end() && it->second;
}

void FakeMaxSdk::Show(MaxAdFormat format, std::string_view adUnitId) {
    const Script& script = ScriptOf(format);
    const std::string id(adUnitId);
    // Must be read before the next line clears the flag, or no show would succeed without a
    // scripted ready. The flag is cleared even when the show then fails, so another attempt needs
    // a new load.
    const bool ready = IsReady(format, adUnitId);
    m_loaded[static_cast<int>(format)][id] = false;
    if (!ready || script.showFails) {
        // Not being ready takes precedence: the scripted showError is used only for an ad that was
        // ready, and otherwise the code is -24.
        const MaxErrorInfo error = ready ? script.showError : MaxErrorInfo{-24, "Ad not ready"};
        m_answers.After(script.showFrames, [this, format, id, error] { RaiseDisplayFailed(format, id, error); });
        return;
    }
    // With the default script, a show in frame 10 pays in frame 11 and closes in frame 12. The
    // close delay is read when the revenue is raised, not when the show is called.
    m_answers.After(script.showFrames, [this, format, id] {
        RaiseRevenuePaid(format, id);
        m_answers.After(ScriptOf(format).closeFrames, [this, format, id] {
            // The reward precedes the hidden event in the same callback, so a handler of the close
            // can already know whether the reward was earned.
            if (format == MaxAdFormat::Rewarded && ScriptOf(format).reward) RaiseReward(id);
            RaiseHidden(format, id);
        });
    });
}

void FakeMaxSdk::LoadInterstitial(std::string_view adUnitId) {
    m_log.Call("LoadInterstitial", Unit(adUnitId));
    Load(MaxAdFormat::Interstitial, adUnitId);
}

bool FakeMaxSdk::IsInterstitialReady(std::string_view adUnitId) {
    // Every query is logged, so polling each frame adds an entry each time.
    m_log.Call("IsInterstitialReady", Unit(adUnitId));
    return IsReady(MaxAdFormat::Interstitial, adUnitId);
}

void FakeMaxSdk::ShowInterstitial(std::string_view adUnitId) {
    m_log.Call("ShowInterstitial", Unit(adUnitId));
    Show(MaxAdFormat::Interstitial, adUnitId);
}

void FakeMaxSdk::LoadRewardedAd(std::string_view adUnitId) {
    m_log.Call("LoadRewardedAd", Unit(adUnitId));
    Load(MaxAdFormat::Rewarded, adUnitId);
}

bool FakeMaxSdk::IsRewardedAdReady(std::string_view adUnitId) {
    m_log.Call("IsRewardedAdReady", Unit(adUnitId));
    return IsReady(MaxAdFormat::Rewarded, adUnitId);
}

// Follows the same path as interstitials; the format passed here is what lets Show reach the
// reward step.
void FakeMaxSdk::ShowRewardedAd(std::string_view adUnitId) {
    m_log.Call("ShowRewardedAd", Unit(adUnitId));
    Show(MaxAdFormat::Rewarded, adUnitId);
}

}  // namespace engine
