#pragma once
// The desktop's local notifications: nothing is scheduled, but the rule holds that Initialize
// comes first (the same error as on a phone otherwise).
#include "Corvane/Modules/MobileToolkit/Native/ILocalNotifications.h"
#include "Corvane/Modules/MobileToolkit/Native/Standalone/StandaloneNativeFeature.h"

namespace Corvane::Standalone {

class LocalNotifications final : public StandaloneNativeFeature, public ILocalNotifications {
public:
    void Initialize(std::string channelID, std::string channelName, std::string channelDescription) override;
    void ScheduleNotification(int notificationID, std::string title, std::string content, std::string icon,
                              int seconds) override;
    void ScheduleNotification(int notificationID, std::string title, std::string content, std::string icon,
                              const engine::DateTime& dateTime) override;
    void CancelNotification(int notificationID) override;

    bool Initialized() const { return m_initialized; }

private:
    bool m_initialized = false;
};

}  // namespace Corvane::Standalone
