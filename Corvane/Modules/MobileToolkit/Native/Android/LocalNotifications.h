#pragma once
// The plug-in's local notifications. The channel is made by the first Initialize; scheduling or
// cancelling before it logs an error and sends nothing.
#include "Corvane/Modules/MobileToolkit/Native/Android/ANFeature.h"
#include "Corvane/Modules/MobileToolkit/Native/ILocalNotifications.h"

namespace Corvane::Android {

class LocalNotifications final : public ANFeature, public ILocalNotifications {
public:
    std::string_view m_FeatureName() const override { return "LocalNotifications"; }
    using ANFeature::Initialize;

    void Initialize(std::string channelID, std::string channelName, std::string channelDescription) override;
    void ScheduleNotification(int notificationID, std::string title, std::string content, std::string icon,
                              int seconds) override;
    // The whole seconds from now until that local time.
    void ScheduleNotification(int notificationID, std::string title, std::string content, std::string icon,
                              const engine::DateTime& dateTime) override;
    void CancelNotification(int notificationID) override;

private:
    bool Ready() const;

    bool m_initialized = false;
};

}  // namespace Corvane::Android
