#pragma once
// The ad formats and the status notifications an ad unit sends.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace Corvane {

// FloatingSpace has no unit: operations given it do nothing or answer false.
enum class AdType : std::int32_t { Banner = 0, Interstitial = 1, RewardedVideo = 2, FloatingSpace = 3 };

enum class AdStatus : std::int32_t { Show = 0, ShowError = 1, Hide = 2, Click = 3, LoadSuccess = 4, LoadError = 5 };

inline std::span<const engine::EnumName> EnumNames(AdType) {
    static constexpr engine::EnumName names[] = {{"Banner", AdType::Banner},
                                                 {"Interstitial", AdType::Interstitial},
                                                 {"RewardedVideo", AdType::RewardedVideo},
                                                 {"FloatingSpace", AdType::FloatingSpace}};
    return names;
}

inline std::span<const engine::EnumName> EnumNames(AdStatus) {
    static constexpr engine::EnumName names[] = {
        {"Show", AdStatus::Show},   {"ShowError", AdStatus::ShowError},     {"Hide", AdStatus::Hide},
        {"Click", AdStatus::Click}, {"LoadSuccess", AdStatus::LoadSuccess}, {"LoadError", AdStatus::LoadError}};
    return names;
}

// The member's name, as log texts write it.
template <class E>
requires(std::is_same_v<E, AdType> || std::is_same_v<E, AdStatus>) std::string_view ToString(E value) {
    return engine::EnumNameOf(EnumNames(value), static_cast<std::int64_t>(value)).value_or("?");
}

}  // namespace Corvane
