#pragma once
// A number label that is set at once or counts from one value to another over a duration.
//
// Seam: the label proper (number formatting with prefix, suffix and magnitude suffixes, and
// writing to the object's text) comes with a later change. Until then this keeps and counts the
// value for real, frame by frame as the label will, and records every call; it shows nothing.
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Corvane {

class CountingText : public engine::Component {
public:
    struct Call {
        enum class Kind { SetValue, CountTo, CountFromTo } kind = Kind::SetValue;
        double from = 0.0;  // CountFromTo only
        double to = 0.0;
        float duration = 0.0f;
        friend bool operator==(const Call&, const Call&) = default;
    };

    // Stores the value (a running count overwrites it on its next frame).
    void SetValue(double value);
    // From the current value; without one, an error and nothing else.
    void CountTo(double value, float duration);
    // Replaces a running count: the first frame shows baseValue, each frame moves on by the
    // frame time, and the count ends on exactly targetValue (at once for a duration <= 0).
    void CountFromTo(double baseValue, double targetValue, float duration);

    bool HasValue() const { return m_CurrentValue.has_value(); }
    // The value shown last; 0 before any.
    double Value() const { return m_CurrentValue.value_or(0.0); }
    bool Counting() const;

    const std::vector<Call>& RecordedCalls() const { return m_Calls; }
    void ClearRecordedCalls() { m_Calls.clear(); }

private:
    engine::Routine Count(double baseValue, double targetValue, float duration);

    std::optional<double> m_CurrentValue;
    engine::RoutineHandle m_CurrentRoutine;
    std::vector<Call> m_Calls;
};

}  // namespace Corvane
