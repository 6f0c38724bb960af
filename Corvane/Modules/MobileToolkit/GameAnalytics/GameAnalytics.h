#pragma once
// The game analytics SDK's front, as the game and the adapter call it: design events (an id,
// with or without a float value), progression events (one to three names, with or without an
// int score), ad events, event submission on / off, and the remote configuration.
//
// Every call goes to the platform's SDK (engine/platform/sdk/GameAnalyticsSdk.h; on desktop the
// current world's fake, which records it and writes it to gameanalytics.jsonl).
//
//   GameAnalytics::NewDesignEvent("ObstacleHit_0003", 0.0f);
//   GameAnalytics::NewProgressionEvent(GAProgressionStatus::Complete, "shop_first_access", level);
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/platform/sdk/GameAnalyticsSdk.h"

namespace Corvane {

using GAProgressionStatus = engine::GAProgressionStatus;
using GAAdAction = engine::GAAdAction;
using GAAdType = engine::GAAdType;

class GameAnalytics {
public:
    static void Initialize();
    // The SDK's impression-level ad revenue tracking, over the ad mediation SDK's callbacks.
    static void SubscribeMaxImpressions();

    static void NewDesignEvent(std::string_view eventId);
    static void NewDesignEvent(std::string_view eventId, float eventValue);

    static void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01);
    static void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01, int score);
    static void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02);
    static void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02, int score);
    static void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02, std::string_view progression03);
    static void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02, std::string_view progression03, int score);

    static void NewAdEvent(GAAdAction action, GAAdType type, std::string_view network, std::string_view placement);
    static void SetEnabledEventSubmission(bool enabled);

    // Raised when the remote configuration has arrived (or changed).
    static engine::Event<>& OnRemoteConfigsUpdated();
    static std::string GetABTestingId();
    static std::string GetABTestingVariantId();
    // The remote value of that key as text; none when the configuration has not arrived or has no such key.
    static std::optional<std::string> GetRemoteConfigsValueAsString(std::string_view key);
};

}  // namespace Corvane
