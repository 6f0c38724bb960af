/*
 * Routes each feature request to the active backend and falls back to a desktop object. Awake
 * registers the component as the instance, OnDestroy withdraws it, and SetActivePlatform has an
 * effect only in between. The backend is looked up again on every request, so a change of backend
 * shows at the next call.
 */
#include "Corvane/Modules/MobileToolkit/Native/CVNNative.h"

#include <type_traits>

#include "Corvane/Modules/MobileToolkit/Native/StandaloneNative.h"

namespace Corvane {

namespace {

engine::Handle<CVNNative>& TheInstance() {
    static engine::Handle<CVNNative> instance;
    return instance;
}

StandaloneNative::Features& Fallback() {
    static StandaloneNative::Features features;
    return features;
}

// The backend's feature, or the desktop one while there is no backend or it has none.
template <class Feature>
Feature* FeatureOrFallback(INativePlatform* platform, Feature* (INativePlatform::*feature)(),
                           std::type_identity_t<Feature>& fallback) {
    // Feature is deduced from the member pointer alone; type_identity_t keeps the fallback out of
    // deduction, so a Standalone::Dialogs argument simply converts to IDialogs.
    Feature* found = platform ? (platform->*feature)() : nullptr;
    return found ? found : &fallback;
}

}  // namespace

CVNNative* CVNNative::Instance() { return TheInstance().Get(); }

void CVNNative::Awake() { TheInstance() = engine::Handle<CVNNative>(this); }

void CVNNative::OnDestroy() {
    // If a second component has woken since and taken the slot, destroying the first must leave
    // the second registered.
    if (TheInstance().Get() == this) TheInstance() = {};
}

void CVNNative::SetActivePlatform(INativePlatform* platform) {
    CVNNative* instance = Instance();
    if (!instance) return;
    // The handle needs the component base, so this casts across from the interface; a platform
    // that is not a component gives null.
    instance->m_activePlatform = engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(platform));
}

INativePlatform* CVNNative::ActivePlatform() {
    CVNNative* instance = Instance();
    return instance ? dynamic_cast<INativePlatform*>(instance->m_activePlatform.Get()) : nullptr;
}

// A backend's feature that is gone (its component destroyed) reads as none too.
IDialogs* CVNNative::Dialogs() {
    return FeatureOrFallback(ActivePlatform(), &INativePlatform::Dialogs, Fallback().dialogs);
}

ISocialSharing* CVNNative::SocialSharing() {
    return FeatureOrFallback(ActivePlatform(), &INativePlatform::SocialSharing, Fallback().sharing);
}

ILocalNotifications* CVNNative::LocalNotifications() {
    return FeatureOrFallback(ActivePlatform(), &INativePlatform::LocalNotifications, Fallback().localNotifications);
}

IVibrations* CVNNative::Vibrations() {
    return FeatureOrFallback(ActivePlatform(), &INativePlatform::Vibrations, Fallback().vibrations);
}

ITrackingAuthorization* CVNNative::TrackingAuthorization() {
    return FeatureOrFallback(ActivePlatform(), &INativePlatform::TrackingAuthorization,
                             Fallback().trackingAuthorization);
}

}  // namespace Corvane
