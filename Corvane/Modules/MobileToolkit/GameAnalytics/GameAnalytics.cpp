#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "engine/core/Journal.h"

namespace Corvane {

std::vector<GameAnalytics::DesignEvent>& GameAnalytics::RecordedDesignEvents() {
    static std::vector<DesignEvent> events;
    return events;
}

std::vector<GameAnalytics::ProgressionEvent>& GameAnalytics::RecordedProgressionEvents() {
    static std::vector<ProgressionEvent> events;
    return events;
}

void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, std::string_view progression, int score) {
    engine::Journal(RecordedProgressionEvents(), {status, std::string(progression), score});
}

void GameAnalytics::NewDesignEvent(std::string_view eventId, float eventValue) {
    engine::Journal(RecordedDesignEvents(), {std::string(eventId), eventValue});
}

}  // namespace Corvane
