/*
 * Starts the Java side first and the features second: Awake fills m_class and m_nativeInstance,
 * and AddFeature then builds each feature on the same object and keeps a handle for the getters.
 */
#include "Corvane/Modules/MobileToolkit/Native/AndroidNative.h"

#include "engine/scene/GameObject.h"

namespace Corvane {

// Needs m_nativeInstance already set, because Initialize receives it before the handle is
// returned.
template <class T> engine::Handle<T> AndroidNative::AddFeature() {
    T* feature = gameObject()->AddComponent<T>();
    feature->Initialize(m_nativeInstance);
    return engine::Handle<T>(feature);
}

void AndroidNative::Awake() {
    m_class = engine::JavaObject::Class(PLUGIN_PACKAGE);
    m_class.CallStatic("Initialize", gameObject()->name());
    m_nativeInstance = m_class.GetStaticObject("Instance");
    m_dialogsFeature = AddFeature<Android::Dialogs>();
    m_sharingFeature = AddFeature<Android::SocialSharing>();
    m_localNotificationsFeature = AddFeature<Android::LocalNotifications>();
    m_vibrationsFeature = AddFeature<Android::Vibrations>();
    m_trackingAuthorizationFeature = AddFeature<Android::TrackingAuthorization>();
}

}  // namespace Corvane
