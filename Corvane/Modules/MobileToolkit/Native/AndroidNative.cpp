#include "Corvane/Modules/MobileToolkit/Native/AndroidNative.h"

#include "engine/scene/GameObject.h"

namespace Corvane {

template <class T> engine::Handle<T> AndroidNative::AddFeature() {
    T* feature = gameObject()->AddComponent<T>();
    feature->Initialize(m_NativeInstance);
    return engine::Handle<T>(feature);
}

void AndroidNative::Awake() {
    m_Class = engine::JavaObject::Class(PLUGIN_PACKAGE);
    m_Class.CallStatic("Initialize", gameObject()->name());
    m_NativeInstance = m_Class.GetStaticObject("Instance");
    m_DialogsFeature = AddFeature<Android::Dialogs>();
    m_SharingFeature = AddFeature<Android::SocialSharing>();
    m_LocalNotificationsFeature = AddFeature<Android::LocalNotifications>();
    m_VibrationsFeature = AddFeature<Android::Vibrations>();
    m_TrackingAuthorizationFeature = AddFeature<Android::TrackingAuthorization>();
}

}  // namespace Corvane
