#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "engine/core/Journal.h"

namespace Corvane {

std::vector<GameAnalytics::DesignEvent>& GameAnalytics::RecordedDesignEvents() {
    static std::vector<DesignEvent> events;
    return events;
}

void GameAnalytics::NewDesignEvent(std::string_view eventId, float eventValue) {
    engine::Journal(RecordedDesignEvents(), {std::string(eventId), eventValue});
}

}  // namespace Corvane
