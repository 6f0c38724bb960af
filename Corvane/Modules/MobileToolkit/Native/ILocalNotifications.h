#pragma once
// Notifications the device shows later on its own, even with the game closed. Initialize (once,
// with the channel the notifications appear under) comes before any scheduling.
#include <string>

#include "engine/compat/DateTime.h"

namespace Corvane {

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void Initialize(std::string channelID, std::string channelName, std::string channelDescription) = 0;
    // After `seconds` from now.
    virtual void ScheduleNotification(int notificationID, std::string title, std::string content, std::string icon,
                                      int seconds) = 0;
    // At a local date and time (whole seconds from now).
    virtual void ScheduleNotification(int notificationID, std::string title, std::string content, std::string icon,
                                      const engine::DateTime& dateTime) = 0;
    virtual void CancelNotification(int notificationID) = 0;
};

}  // namespace Corvane
