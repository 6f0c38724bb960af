#include "Corvane/Modules/MobileToolkit/Analytics/CvxAnalytics.h"
#include "engine/core/Journal.h"

namespace Corvane {

std::vector<CvxAnalytics::LevelCall>& CvxAnalytics::RecordedCalls() {
    static std::vector<LevelCall> calls;
    return calls;
}

void CvxAnalytics::LogLevelStarted(int level, std::string_view progressionPhase) {
    engine::Journal(RecordedCalls(), {LevelEvent::Started, level, std::nullopt, std::string(progressionPhase)});
}

void CvxAnalytics::LogLevelSuccess(int level, std::optional<int> score, std::string_view progressionPhase) {
    engine::Journal(RecordedCalls(), {LevelEvent::Success, level, score, std::string(progressionPhase)});
}

void CvxAnalytics::LogLevelFailed(int level, std::optional<int> score, std::string_view progressionPhase) {
    engine::Journal(RecordedCalls(), {LevelEvent::Failed, level, score, std::string(progressionPhase)});
}

}  // namespace Corvane
