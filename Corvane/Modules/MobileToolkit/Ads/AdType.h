#pragma once
// The ad formats and the status notifications an ad unit sends.
#include <cstdint>

namespace Corvane {

// FloatingSpace has no unit: operations given it do nothing or answer false.
enum class AdType : std::int32_t { Banner = 0, Interstitial = 1, RewardedVideo = 2, FloatingSpace = 3 };

enum class AdStatus : std::int32_t { Show = 0, ShowError = 1, Hide = 2, Click = 3, LoadSuccess = 4, LoadError = 5 };

}  // namespace Corvane
