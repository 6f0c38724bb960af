/*
 * Checks only the order of calls: Initialize sets this object's flag, and scheduling or cancelling
 * tests it and ignores its arguments.
 */
#include "Corvane/Modules/MobileToolkit/Native/Standalone/LocalNotifications.h"

#include "Corvane/Modules/Core/Debug.h"

namespace Corvane::Standalone {

namespace {

// Logs the error when the flag is unset and returns the flag; the callers drop it because nothing
// follows the check.
bool Ready(bool initialized) {
    if (!initialized) Debug::LogError("[LocalNotifications] Not initialized! Please initialize first");
    return initialized;
}

}  // namespace

void LocalNotifications::Initialize(std::string, std::string, std::string) { m_initialized = true; }

void LocalNotifications::ScheduleNotification(int, std::string, std::string, std::string, int) { Ready(m_initialized); }

void LocalNotifications::ScheduleNotification(int, std::string, std::string, std::string, const engine::DateTime&) {
    Ready(m_initialized);
}

void LocalNotifications::CancelNotification(int) { Ready(m_initialized); }

}  // namespace Corvane::Standalone
