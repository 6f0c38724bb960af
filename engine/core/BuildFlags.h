#pragma once
// Build switches fixed at compile time. CMake defines the macros from its options.

namespace engine::build {

#ifdef CORVANE_DEBUG_BUILD
inline constexpr bool kDebug = true;
#else
inline constexpr bool kDebug = false;
#endif

#ifdef CORVANE_PLAYTEST_BUILD
inline constexpr bool kPlaytest = true;
#else
inline constexpr bool kPlaytest = false;
#endif

// The assertion switch: assertion calls are compiled only when the build defines it.
#ifdef CORVANE_ASSERTIONS
inline constexpr bool kAssertions = true;
#else
inline constexpr bool kAssertions = false;
#endif

}  // namespace engine::build
