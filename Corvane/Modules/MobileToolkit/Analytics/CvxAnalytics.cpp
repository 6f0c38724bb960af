#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"

namespace Corvane {

std::vector<CvxAnalytics::LevelCall>& CvxAnalytics::RecordedCalls() {
    static std::vector<LevelCall> calls;
    return calls;
}

void CvxAnalytics::LogLevelStarted(int level, std::string_view progressionPhase) {
    RecordedCalls().push_back({LevelEvent::Started, level, std::nullopt, std::string(progressionPhase)});
}

void CvxAnalytics::LogLevelSuccess(int level, std::optional<int> score, std::string_view progressionPhase) {
    RecordedCalls().push_back({LevelEvent::Success, level, score, std::string(progressionPhase)});
}

void CvxAnalytics::LogLevelFailed(int level, std::optional<int> score, std::string_view progressionPhase) {
    RecordedCalls().push_back({LevelEvent::Failed, level, score, std::string(progressionPhase)});
}

}  // namespace Corvane
