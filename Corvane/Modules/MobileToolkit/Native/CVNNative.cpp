#include "Corvane/Modules/MobileToolkit/Native/CVNNative.h"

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

}  // namespace

CVNNative* CVNNative::Instance() { return TheInstance().Get(); }

void CVNNative::Awake() { TheInstance() = engine::Handle<CVNNative>(this); }

void CVNNative::OnDestroy() {
    if (TheInstance().Get() == this) TheInstance() = {};
}

void CVNNative::SetActivePlatform(INativePlatform* platform) {
    CVNNative* instance = Instance();
    if (!instance) return;
    instance->m_ActivePlatform = engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(platform));
}

INativePlatform* CVNNative::ActivePlatform() {
    CVNNative* instance = Instance();
    return instance ? dynamic_cast<INativePlatform*>(instance->m_ActivePlatform.Get()) : nullptr;
}

// A backend's feature that is gone (its component destroyed) reads as none too.
IDialogs* CVNNative::Dialogs() {
    INativePlatform* platform = ActivePlatform();
    IDialogs* feature = platform ? platform->Dialogs() : nullptr;
    return feature ? feature : &Fallback().dialogs;
}

ISocialSharing* CVNNative::SocialSharing() {
    INativePlatform* platform = ActivePlatform();
    ISocialSharing* feature = platform ? platform->SocialSharing() : nullptr;
    return feature ? feature : &Fallback().sharing;
}

ILocalNotifications* CVNNative::LocalNotifications() {
    INativePlatform* platform = ActivePlatform();
    ILocalNotifications* feature = platform ? platform->LocalNotifications() : nullptr;
    return feature ? feature : &Fallback().localNotifications;
}

IVibrations* CVNNative::Vibrations() {
    INativePlatform* platform = ActivePlatform();
    IVibrations* feature = platform ? platform->Vibrations() : nullptr;
    return feature ? feature : &Fallback().vibrations;
}

ITrackingAuthorization* CVNNative::TrackingAuthorization() {
    INativePlatform* platform = ActivePlatform();
    ITrackingAuthorization* feature = platform ? platform->TrackingAuthorization() : nullptr;
    return feature ? feature : &Fallback().trackingAuthorization;
}

}  // namespace Corvane
