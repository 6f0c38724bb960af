#pragma once
// The analytics front end: every event goes through it to each enabled analytics platform.
//
// Seam: platform discovery, consent and the forwarding are a later change. Until then the
// level operations do nothing but record each call, in order, so that callers can be tested.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

class CvxAnalytics {
public:
    enum class LevelEvent { Started, Success, Failed };
    struct LevelCall {
        LevelEvent event = LevelEvent::Started;
        int level = 0;
        std::optional<int> score;
        std::string progressionPhase;
        friend bool operator==(const LevelCall&, const LevelCall&) = default;
    };

    static void LogLevelStarted(int level, std::string_view progressionPhase = {});
    static void LogLevelSuccess(int level, std::optional<int> score = {}, std::string_view progressionPhase = {});
    static void LogLevelFailed(int level, std::optional<int> score = {}, std::string_view progressionPhase = {});

    // What the stand-in was asked, in order (tests clear it).
    static std::vector<LevelCall>& RecordedCalls();
};

}  // namespace Corvane
