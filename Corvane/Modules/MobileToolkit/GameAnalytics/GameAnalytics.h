#pragma once
// The analytics SDK's own design events, which the game sends directly beside the front end
// (an id and a float value).
//
// Seam: the SDK is an outside library that does not exist here; the platform's SDK stand-in
// takes this over in a later change. Until then the call does nothing but record itself.
#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

class GameAnalytics {
public:
    struct DesignEvent {
        std::string eventId;
        float value = 0.0f;
        friend bool operator==(const DesignEvent&, const DesignEvent&) = default;
    };

    static void NewDesignEvent(std::string_view eventId, float eventValue);

    // What the stand-in was asked, in order (tests clear it).
    static std::vector<DesignEvent>& RecordedDesignEvents();
};

}  // namespace Corvane
