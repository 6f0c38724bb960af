/*
 * Tells the engine and the toolkit which types exist. RegisterMobileToolkitTypes runs once and
 * enters components and settings under the names content uses, the ad platforms in their own
 * registry, and the handler for the native dialog message. It ends with
 * RegisterMobileToolkitPlatforms, which lists the analytics platforms and stores the plug-ins'
 * static initialisers. Those initialisers do not run here but when the manager's _Initialize calls
 * for them, so this registration has to come before the manager starts.
 */
#include "Corvane/Modules/MobileToolkit/MobileToolkitTypes.h"

#include "Corvane/Modules/Core/TypeExtensions.h"
#include "Corvane/Modules/MobileToolkit/Adjust/AdjustManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdPlatformRegistry.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdSettings.h"
#include "Corvane/Modules/MobileToolkit/Ads/EditorFakeAds/EditorFakeAdsPlatform.h"
#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Modules/MobileToolkit/Analytics/KilnAnalytics.h"
#include "Corvane/Modules/MobileToolkit/AppLovinMAX/AppLovinMAXPlatform.h"
#include "Corvane/Modules/MobileToolkit/Facebook/FacebookAnalytics.h"
#include "Corvane/Modules/MobileToolkit/Facebook/FacebookManager.h"
#include "Corvane/Modules/MobileToolkit/Firebase/FirebaseAnalytics.h"
#include "Corvane/Modules/MobileToolkit/Firebase/FirebaseBluefenMAX.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRLink.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPanel.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPrivacy.h"
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalyticsManager.h"
#include "Corvane/Modules/MobileToolkit/MobileToolkitManager.h"
#include "Corvane/Modules/MobileToolkit/Native/Android/Dialogs.h"
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"
#include "Corvane/Modules/MobileToolkit/Settings/BuildSettings.h"
#include "Corvane/Modules/MobileToolkit/Startup/AssetPreloader.h"
#include "Corvane/Modules/MobileToolkit/Startup/LoadingScene.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/scene/Messages.h"

namespace Corvane {

void RegisterMobileToolkitTypes() {
    // Guards the whole function, including the platform call at its end; after clearing the
    // registries, call RegisterMobileToolkitPlatforms directly, as a second call here does
    // nothing.
    static bool done = false;
    if (done) return;
    done = true;
    // The string is the type's registered name and is independent of the C++ class name, so
    // renaming the class does not call for changing it.
    engine::SerializedTypes::Register<MobileToolkitManager>("Corvane.MobileToolkitManager", CORVANE_MODULE);
    engine::SerializedTypes::Register<LoadingScene>("Corvane.LoadingScene", CORVANE_MODULE);
    engine::SerializedTypes::Register<AssetPreloader>("Corvane.AssetPreloader", CORVANE_MODULE);
    engine::SerializedTypes::Register<AnalyticsSettings>("Corvane.AnalyticsSettings", CORVANE_MODULE);
    engine::SerializedTypes::Register<BuildSettings>("Corvane.BuildSettings", CORVANE_MODULE);
    engine::SerializedTypes::Register<AdManager>("Corvane.AdManager", CORVANE_MODULE);
    engine::SerializedTypes::Register<AdSettings>("Corvane.AdSettings", CORVANE_MODULE);
    // Ad platforms are entered by name in AdPlatformRegistry instead of SerializedTypes, and so
    // take no module argument.
    AdPlatformRegistry::Register<EditorFakeAdsPlatform>("Corvane.EditorFakeAdsPlatform");
    AdPlatformRegistry::Register<AppLovinMAXPlatform>(AppLovinMAXPlatform::kFullName);
    engine::SerializedTypes::Register<GDPRPanel>("Corvane.GDPRPanel", CORVANE_MODULE);
    engine::SerializedTypes::Register<GDPRPrivacy>("Corvane.GDPRPrivacy", CORVANE_MODULE);
    engine::SerializedTypes::Register<GDPRLink>("Corvane.GDPRLink", CORVANE_MODULE);
    // The native plug-in's answer to a dialog.
    engine::MessageRegistry::Register<Android::Dialogs>("DialogCallback", &Android::Dialogs::DialogCallback);
    RegisterMobileToolkitPlatforms();
}

// Has no guard of its own, so it can be run again. The order of the lines matters in both groups.
void RegisterMobileToolkitPlatforms() {
    // The build's analytics platforms, in the order they are made.
    CvxAnalytics::RegisterPlatform<KilnAnalytics>("KilnAnalytics");
    // This class appears in both groups: here as an analytics platform and below as a plug-in
    // platform. Removing it from the build means removing both lines.
    CvxAnalytics::RegisterPlatform<GameAnalyticsManager>("GameAnalytics");
    CvxAnalytics::RegisterPlatform<FacebookAnalytics>("FacebookAnalytics");
    CvxAnalytics::RegisterPlatform<CvxFirebase::FirebaseAnalytics>("CvxFirebase.FirebaseAnalytics");
    // The plug-in platforms; start-up runs their static initialisers, which register them with
    // the toolkit manager in this order within their kind.
    TypeExtensions::Register<GameAnalyticsManager, IInstantiablePlatform>(&GameAnalyticsManager::StaticInit);
    // Only the function's address is stored.
    // CallStaticConstructorOfInheritedTypes<IInstantiablePlatform>() later runs it, just before
    // the manager walks its registry.
    TypeExtensions::Register<FacebookManager, IInstantiablePlatform>(&FacebookManager::StaticInit);
    TypeExtensions::Register<AdjustManager, IInstantiablePlatform>(&AdjustManager::StaticInit);
    TypeExtensions::Register<FirebaseBluefenMAX, IInstantiablePlatform>(&FirebaseBluefenMAX::StaticInit);
}

}  // namespace Corvane
