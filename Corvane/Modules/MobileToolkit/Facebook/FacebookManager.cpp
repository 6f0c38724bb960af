/*
 * Registers the component with the toolkit manager and brings the SDK up from Start, since
 * Instantiate has nothing to wait for and ends at once. When the SDK is not yet initialised, Start
 * hands it a callback that leads to InitCallback, which sets the collection flags from the stored
 * consent before it activates the app and raises OnInit.
 */
#include "Corvane/Modules/MobileToolkit/Facebook/FacebookManager.h"

#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"
#include "Corvane/Modules/MobileToolkit/Profile/MobileToolkitProfile.h"
#include "engine/platform/sdk/FacebookSdk.h"
#include "engine/scene/SceneObjects.h"

namespace Corvane {

using Ask = MobileToolkitProfile::AskConsentBehaviour;

void FacebookManager::StaticInit() {
    MobileToolkitManager::AddInstantiablePlatform<FacebookManager>(PlatformType::Analytics, kName);
}

engine::Routine FacebookManager::Instantiate(engine::GameObject&) { co_return; }

void FacebookManager::Start() {
    engine::IFacebookSdk& sdk = engine::FacebookSdk();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // Through a handle: the SDK may answer after this component is gone.
    const engine::Handle<FacebookManager> self(this);
    sdk.Init([self] {
        if (FacebookManager* live = self.Get()) live->InitCallback();
    });
}

// Does nothing when the SDK answers without being initialised, so OnInit then stays silent.
void FacebookManager::InitCallback() {
    engine::IFacebookSdk& sdk = engine::FacebookSdk();
    if (!sdk.IsInitialized()) return;
    const MobileToolkitProfile& profile = MobileToolkitProfile::Instance();
    switch (profile.AskConsent()) {
        case Ask::ShouldAsk:
            sdk.SetAdvertiserIDCollectionEnabled(false);
            sdk.SetAutoLogAppEventsEnabled(false);
            break;
        case Ask::HasAsked:
            sdk.SetAdvertiserIDCollectionEnabled(profile.AnalyticsConsent());
            sdk.SetAutoLogAppEventsEnabled(profile.AnalyticsConsent());
            break;
        case Ask::Default: break;
    }
    if (auto* tracking = engine::FindObjectOfType<engine::FacebookCodelessTracking>()) tracking->SetEnabled(false);
    // Comes after the consent switch, so the activation already runs under the flags set there;
    // OnInit is last, so its listeners find the SDK configured.
    sdk.ActivateApp();
    OnInit.Invoke();
}

}  // namespace Corvane
