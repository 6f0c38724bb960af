/*
 * Fills an adapter's marked settings fields and then starts the adapter. Initialize first calls
 * InjectSettings, which hands an AdSettingsInjector to the adapter's VisitAdSettings; the injector
 * overwrites each field it is shown with the stored setting of that name, or with zero. The
 * adapter's own start comes after that, so it can already read its fields, and it runs either
 * directly or as an awaited routine.
 */
#include "Corvane/Modules/MobileToolkit/Ads/AdPlatform.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Ads/AdSettings.h"

namespace Corvane {

void AdSettingsInjector::operator()(std::string_view name, int& field, const AdSettingsAttribute&) {
    field = m_settings.GetSettingsAsInt(name, 0);
}
void AdSettingsInjector::operator()(std::string_view name, std::string& field, const AdSettingsAttribute&) {
    field = m_settings.GetSettingsAsString(name, {});
}
void AdSettingsInjector::operator()(std::string_view name, bool& field, const AdSettingsAttribute&) {
    field = m_settings.GetSettingsAsBool(name, false);
}
void AdSettingsInjector::operator()(std::string_view name, engine::Color& field, const AdSettingsAttribute&) {
    field = m_settings.GetSettingsAsColor(name, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}
void AdSettingsInjector::Enum(std::string_view name, int& value, const AdSettingsAttribute&) {
    value = m_settings.GetSettingsAsInt(name, 0);
}

engine::Routine AdPlatform::Preinitialize() {
    if (!_HasPreinitialization()) co_return;
    Debug::LogWarning(
        "[AdPlatform] Your platform requires a preinitialization but the Preinitialize method hasn't been defined. "
        "This will lead to a hanging application.");
    co_await engine::NextFrame{};
}

void AdPlatform::InjectSettings(const AdSettings* settings) {
    // Used when there are no settings: its text table is empty, so lookups fall back to the zero
    // defaults. It must outlive the injector, which keeps a reference to it.
    const AdSettings empty;
    AdSettingsInjector injector(settings ? *settings : empty);
    VisitAdSettings(injector);
}

engine::Routine AdPlatform::Initialize(const AdSettings* settings) {
    InjectSettings(settings);
    if (_AsynchronousInitialization()) {
        co_await _InitializeRoutine();
    } else {
        _Initialize();
    }
}

}  // namespace Corvane
