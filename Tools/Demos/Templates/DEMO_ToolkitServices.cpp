/*
 * Sets up analytics and ads when the component awakes. Analytics gets its platform list first,
 * then an AdManager is created on a child object, and a coroutine finishes the ad start-up over
 * time.
 */
#include "Tools/Demos/Templates/DEMO_ToolkitServices.h"

#include <memory>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "Corvane/Modules/MobileToolkit/Analytics/KilnAnalytics.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/scene/GameObject.h"

namespace Corvane::Templates::Demo {

void DEMO_ToolkitServices::VisitFields(engine::FieldVisitor& v) { v("m_AdSettings", m_AdSettings); }

void DEMO_ToolkitServices::Awake() {
    std::vector<std::unique_ptr<AnalyticsPlatform>> platforms;
    platforms.push_back(std::make_unique<KilnAnalytics>());
    // The list holds unique_ptrs and can't be copied, so ownership is moved out.
    CvxAnalytics::UsePlatforms(std::move(platforms));

    AdManager* ads = engine::GameObject::Create("Ads", transform())->AddComponent<AdManager>();
    // Settings are handed over before StartAds begins; without an asset this step is skipped and
    // start-up still goes on.
    if (const AdSettings* settings = m_AdSettings.Get()) ads->UseSettings(settings);
    StartCoroutine(StartAds());
}

engine::Routine DEMO_ToolkitServices::StartAds() {
    // Initialize runs only once the awaited Preinitialize has finished.
    co_await AdManager::Preinitialize();
    AdManager::Initialize();
}

void RegisterTemplateDemoTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<DEMO_ToolkitServices>("Corvane.Templates.Demo.DEMO_ToolkitServices",
                                                            CORVANE_MODULE);
}

}  // namespace Corvane::Templates::Demo
