#pragma once
// The analytics SDK's own design events (an id and a float value) and progression events (a
// status, a name and an int score), which the game sends directly beside the front end.
//
// Seam: the SDK is an outside library that does not exist here; the platform's SDK stand-in
// takes this over in a later change. Until then the call does nothing but record itself.
#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

enum class GAProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

class GameAnalytics {
public:
    struct DesignEvent {
        std::string eventId;
        float value = 0.0f;
        friend bool operator==(const DesignEvent&, const DesignEvent&) = default;
    };

    struct ProgressionEvent {
        GAProgressionStatus status = GAProgressionStatus::Undefined;
        std::string progression;
        int score = 0;
        friend bool operator==(const ProgressionEvent&, const ProgressionEvent&) = default;
    };

    static void NewDesignEvent(std::string_view eventId, float eventValue);
    static void NewProgressionEvent(GAProgressionStatus status, std::string_view progression, int score);

    // What the stand-in was asked, in order (tests clear it).
    static std::vector<DesignEvent>& RecordedDesignEvents();
    static std::vector<ProgressionEvent>& RecordedProgressionEvents();
};

}  // namespace Corvane
