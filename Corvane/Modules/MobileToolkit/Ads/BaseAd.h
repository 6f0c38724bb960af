#pragma once
// One ad unit of one format: its load, show and hide state and its reactions to the provider's
// answers. An adapter implements the provider calls and reports back through the On...
// operations; the unit tells the ad manager, which raises the public events.
//
// A unit keeps at most one load in flight: a load asked while the provider is still loading,
// or while a retry waits, only changes the placement the pending load or the retry will use,
// so failed loads never grow into parallel retry chains.
#include <string>
#include <string_view>

#include "Corvane/Modules/MobileToolkit/Ads/AdType.h"
#include "engine/scene/Routine.h"

namespace Corvane {

class AdManager;

class BaseAd {
public:
    static constexpr float TIME_BETWEEN_REQUESTS = 5.0f;

    BaseAd(AdManager& manager, AdType adType);
    virtual ~BaseAd() = default;
    BaseAd(const BaseAd&) = delete;
    BaseAd& operator=(const BaseAd&) = delete;

    virtual bool Ready() const { return m_Ready; }
    virtual void SetReady(bool ready) { m_Ready = ready; }

    // A missing name becomes the type's default placement.
    void Load(std::string_view placementName = {});
    bool Show(std::string_view placementName);
    void Hide();

    // Starts a provider load unless the unit already holds a loaded ad.
    virtual void _Load(const std::string& placementID);
    virtual bool _Show(const std::string& placementID) = 0;
    virtual void _Hide() = 0;

    // The provider's answers.
    virtual void OnShow();
    virtual void OnShowError(std::string_view error);
    virtual void OnHide();
    virtual void OnClick();
    virtual void OnLoadSuccess();
    virtual void OnLoadError(std::string_view error);

    AdType Type() const { return m_AdType; }
    const std::string& PlacementName() const { return m_PlacementName; }
    void SetPlacementName(std::string_view name) { m_PlacementName = std::string(name); }
    const std::string& PlacementID() const { return m_PlacementID; }
    const std::string& NetworkID() const { return m_NetworkID; }
    // Whether a provider load is pending or a retry waits.
    bool IsLoading() const;

protected:
    virtual void ProviderLoad(const std::string& placementID) = 0;
    // Whether the provider started showing.
    virtual bool ProviderShow(const std::string& placementID) = 0;

    // Starts a provider load unless one is pending or a retry waits.
    void RequestProviderLoad(const std::string& placementID);
    // Asks the provider to show the loaded ad, `onScreen` reading true while it does. A show the
    // provider refuses clears `onScreen`, drops the ad it could not use and loads the next one.
    bool StartProviderShow(const std::string& placementID, bool& onScreen);
    void SendAdStatusNotification(AdStatus status, std::string_view errorMessage = {});
    void SetNetworkID(std::string networkID) { m_NetworkID = std::move(networkID); }
    AdManager& Manager() const { return *m_Manager; }

    AdManager* m_Manager;
    AdType m_AdType;
    bool m_Ready = false;
    std::string m_PlacementName;
    std::string m_PlacementID;
    std::string m_NetworkID;

private:
    engine::Routine RestartLoadRequest();

    bool m_loadInFlight = false;
    engine::RoutineHandle m_retry;
};

}  // namespace Corvane
