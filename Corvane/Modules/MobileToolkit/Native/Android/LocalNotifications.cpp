/*
 * Schedules and cancels Android notifications through the plug-in's Java object. The inherited
 * Initialize must first supply that object, then the overload with the channel texts creates the
 * channel and sets m_initialized, which the other calls check through Ready.
 */
#include "Corvane/Modules/MobileToolkit/Native/Android/LocalNotifications.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Core/TimeExtensions.h"
#include "engine/core/FloatToInt.h"

namespace Corvane::Android {

bool LocalNotifications::Ready() const {
    if (!m_initialized) Debug::LogError("[LocalNotifications] Not initialized! Please initialize first");
    return m_initialized;
}

void LocalNotifications::Initialize(std::string channelID, std::string channelName, std::string channelDescription) {
    // The first channel wins: a later call returns here, even with other texts.
    if (m_initialized) return;
    m_Object.Call("CreateNotificationChannel", channelID, channelName, channelDescription);
    m_initialized = true;
}

void LocalNotifications::ScheduleNotification(int notificationID, std::string title, std::string content,
                                              std::string icon, int seconds) {
    if (!Ready()) return;
    m_Object.Call("CreateNotification", std::int32_t{notificationID}, title, content, icon, "app_icon",
                  std::int32_t{seconds});
}

void LocalNotifications::ScheduleNotification(int notificationID, std::string title, std::string content,
                                              std::string icon, const engine::DateTime& dateTime) {
    // Checked before the conversion as well, so an uninitialised call logs one error and stops
    // here.
    if (!Ready()) return;
    // Turns the point in time into a delay for the overload above: a time 90 seconds ahead is
    // scheduled with 90.
    ScheduleNotification(notificationID, std::move(title), std::move(content), std::move(icon),
                         engine::FloatToInt(TimeExtensions::SecondsUntil(dateTime)));
}

void LocalNotifications::CancelNotification(int notificationID) {
    if (!Ready()) return;
    m_Object.Call("CancelNotification", std::int32_t{notificationID});
}

}  // namespace Corvane::Android
