/*
 * Gives input controllers shared access to the device gyroscope and passes its attitude on to the
 * ControlManager. The constructor decides once whether there is a gyroscope; m_Gyroscope stays
 * null otherwise, and the other methods test it. Attitude flows only while the gyroscope is
 * enabled.
 */
#include "Corvane/Modules/ControlLibrary/BaseGameController.h"

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace Corvane {

namespace {
constexpr float kGyroscopeUpdateInterval = 0.01f;
}

BaseGameController::BaseGameController(ControlManager& manager) : m_Manager(manager) {
    engine::Gyroscope& gyro = engine::Input::gyro();
    if (gyro.supported) {
        m_Gyroscope = &gyro;
        // Switched off on the device itself, so building a controller also stops a gyroscope that
        // was already running.
        m_Gyroscope->enabled = false;
    }
}

void BaseGameController::EnableGyroscope() {
    if (!m_Gyroscope) return;
    m_Gyroscope->enabled = true;
    m_Gyroscope->updateInterval = kGyroscopeUpdateInterval;
}

void BaseGameController::DisableGyroscope() {
    if (m_Gyroscope) m_Gyroscope->enabled = false;
}

void BaseGameController::NotifyAttitude() {
    if (m_Gyroscope && m_Gyroscope->enabled)
        m_Manager.NotifyAttitudeChanged(m_Gyroscope->attitude, engine::Time::realtimeSinceStartup());
}

}  // namespace Corvane
