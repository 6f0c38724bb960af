/*
 * Hands the analytics settings to a field visitor, each member under its own name.
 */
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"

namespace Corvane {

void AnalyticsSettings::VisitFields(engine::FieldVisitor& v) {
    v("SendAnalyticsInDebug", SendAnalyticsInDebug);
    v("SendConnectionEvents", SendConnectionEvents);
    // Here the name means the member vector of declared variables, not the class RemoteSettings. A
    // RemoteVariable's VisitFields leaves out its current value, which RemoteSettings::Initialize
    // sets from the default.
    v("RemoteSettings", RemoteSettings);
    v("TenjinAPIKey", TenjinAPIKey);
    v("Adjust_AppToken", Adjust_AppToken);
    v("Adjust_AppTokenChina", Adjust_AppTokenChina);
    v("Adjust_ForceSandboxMode", Adjust_ForceSandboxMode);
    v("Adjust_InterShowEvent", Adjust_InterShowEvent);
    v("Adjust_InterShowEventChina", Adjust_InterShowEventChina);
    v("Adjust_RewardedShowEvent", Adjust_RewardedShowEvent);
    v("Adjust_RewardedShowEventChina", Adjust_RewardedShowEventChina);
    v("ForcedAttribution_International", ForcedAttribution_International);
    v("ForcedAttribution_China", ForcedAttribution_China);
    v("InternetProbeAddress", InternetProbeAddress);
    v("RemoteSettingsAddress", RemoteSettingsAddress);
}

}  // namespace Corvane
