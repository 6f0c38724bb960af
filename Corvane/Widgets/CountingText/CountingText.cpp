#include "Corvane/Widgets/CountingText/CountingText.h"

#include <algorithm>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/scene/Time.h"
#include "engine/core/Journal.h"

namespace Corvane {

void CountingText::SetValue(double value) {
    engine::Journal(m_Calls, {Call::Kind::SetValue, 0.0, value, 0.0f});
    m_CurrentValue = value;
}

void CountingText::CountTo(double value, float duration) {
    engine::Journal(m_Calls, {Call::Kind::CountTo, 0.0, value, duration});
    if (!m_CurrentValue) {
        Debug::LogError("[CountingText] No value set. Set a value first or use CountFromTo", this);
        return;
    }
    CountFromTo(*m_CurrentValue, value, duration);
}

void CountingText::CountFromTo(double baseValue, double targetValue, float duration) {
    engine::Journal(m_Calls, {Call::Kind::CountFromTo, baseValue, targetValue, duration});
    if (m_CurrentRoutine) StopCoroutine(m_CurrentRoutine);
    m_CurrentRoutine = StartCoroutine(Count(baseValue, targetValue, duration));
}

bool CountingText::Counting() const { return m_CurrentRoutine && IsRunning(m_CurrentRoutine); }

engine::Routine CountingText::Count(double baseValue, double targetValue, float duration) {
    float clock = 0.0f;
    while (clock < duration) {
        const double t = std::clamp(static_cast<double>(clock / duration), 0.0, 1.0);
        m_CurrentValue = baseValue + (targetValue - baseValue) * t;
        clock += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    m_CurrentValue = targetValue;
}

}  // namespace Corvane
