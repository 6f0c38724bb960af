/*
 * Forwards every static call of the front to the platform's SDK object, which is fetched anew each
 * time, so nothing is cached here. The overloads differ only in what they leave out: a missing
 * value or score travels as an empty optional, and progression names are gathered into one list
 * first. Ids, names and answers pass through unchanged.
 */
#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"

#include <vector>

namespace Corvane {
namespace {

// Joins the six progression overloads into the SDK's single call. The score stays optional so that
// a score of 0 remains distinct from no score.
void Progression(GAProgressionStatus status, std::vector<std::string> names, std::optional<int> score) {
    engine::GameAnalyticsSdk().NewProgressionEvent(status, names, score);
}

}  // namespace

void GameAnalytics::Initialize() { engine::GameAnalyticsSdk().Initialize(); }

void GameAnalytics::SubscribeMaxImpressions() { engine::GameAnalyticsSdk().SubscribeMaxImpressions(); }

// The empty optional marks an event without a value, which is not the same as one sent with 0.0f.
void GameAnalytics::NewDesignEvent(std::string_view eventId) {
    engine::GameAnalyticsSdk().NewDesignEvent(eventId, std::nullopt);
}

void GameAnalytics::NewDesignEvent(std::string_view eventId, float eventValue) {
    engine::GameAnalyticsSdk().NewDesignEvent(eventId, eventValue);
}

void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, std::string_view p1) {
    Progression(status, {std::string(p1)}, std::nullopt);
}

// An int in third place picks this overload and text picks the two-name one, so a number meant as
// a name must be turned into text first.
void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, std::string_view p1, int score) {
    Progression(status, {std::string(p1)}, score);
}

void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, std::string_view p1, std::string_view p2) {
    Progression(status, {std::string(p1), std::string(p2)}, std::nullopt);
}

void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, std::string_view p1, std::string_view p2,
                                        int score) {
    Progression(status, {std::string(p1), std::string(p2)}, score);
}

void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, std::string_view p1, std::string_view p2,
                                        std::string_view p3) {
    Progression(status, {std::string(p1), std::string(p2), std::string(p3)}, std::nullopt);
}

void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, std::string_view p1, std::string_view p2,
                                        std::string_view p3, int score) {
    Progression(status, {std::string(p1), std::string(p2), std::string(p3)}, score);
}

void GameAnalytics::NewAdEvent(GAAdAction action, GAAdType type, std::string_view network, std::string_view placement) {
    engine::GameAnalyticsSdk().NewAdEvent(action, type, network, placement);
}

void GameAnalytics::SetEnabledEventSubmission(bool enabled) {
    engine::GameAnalyticsSdk().SetEnabledEventSubmission(enabled);
}

// Hands out the SDK's own event by reference, so subscribers attach to it directly and no relay is
// needed here.
engine::Event<>& GameAnalytics::OnRemoteConfigsUpdated() {
    return engine::GameAnalyticsSdk().OnRemoteConfigsUpdatedEvent;
}

std::string GameAnalytics::GetABTestingId() { return engine::GameAnalyticsSdk().GetABTestingId(); }

std::string GameAnalytics::GetABTestingVariantId() { return engine::GameAnalyticsSdk().GetABTestingVariantId(); }

std::optional<std::string> GameAnalytics::GetRemoteConfigsValueAsString(std::string_view key) {
    return engine::GameAnalyticsSdk().GetRemoteConfigsValueAsString(key);
}

}  // namespace Corvane
