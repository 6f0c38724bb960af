#pragma once
// The one logging and debug-drawing front end of the framework and the game.
//
// Warnings, errors and exceptions pass to the engine log unchanged. Plain and info messages
// exist only in debug builds: call them through the DEBUG_LOG* macros below, which drop the
// whole call, arguments included, from builds without DEBUG. Assertions do nothing: call them
// through DEBUG_ASSERT / DEBUG_ASSERT_CAT, which vanish with their arguments unless the build
// defines the assertion switch (CORVANE_ASSERTIONS).
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/compat/Culture.h"
#include "engine/compat/StringFormat.h"
#include "engine/core/BuildFlags.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace DebugDetail {

template <class T>
concept HasToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

// The text of one argument as the runtime would print it; an empty argument adds nothing.
template <class T> void AppendText(std::string& out, const T& value) {
    if constexpr (std::is_array_v<T>) {
        out += std::string_view(value);
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        if (value) out += value;
    } else if constexpr (std::is_pointer_v<T>) {
        if (value) AppendText(out, *value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (HasToString<T>) {
        out += value.ToString();
    } else if constexpr (std::is_enum_v<T>) {
        AppendText(out, static_cast<std::underlying_type_t<T>>(value));
    } else {
        engine::FormatArg(value).AppendTo(out, {}, engine::Culture::Current());
    }
}

template <class... Args> std::string Concatenate(const Args&... args) {
    std::string out;
    (AppendText(out, args), ...);
    return out;
}

}  // namespace DebugDetail

class Debug {
public:
    using Context = const engine::Object*;

    // Errors.
    static void LogError(std::string_view message, Context context = nullptr);
    template <class... Args> static void LogErrorCat(const Args&... args) {
        LogError(DebugDetail::Concatenate(args...));
    }
    template <class... Args> static void LogErrorFormat(std::string_view format, const Args&... args) {
        LogError(Format(format, args...));
    }
    template <class... Args> static void LogErrorFormat(Context context, std::string_view format, const Args&... args) {
        LogError(Format(format, args...), context);
    }

    // Warnings.
    static void LogWarning(std::string_view message, Context context = nullptr);
    template <class... Args> static void LogWarningCat(const Args&... args) {
        LogWarning(DebugDetail::Concatenate(args...));
    }
    template <class... Args> static void LogWarningFormat(std::string_view format, const Args&... args) {
        LogWarning(Format(format, args...));
    }
    template <class... Args>
    static void LogWarningFormat(Context context, std::string_view format, const Args&... args) {
        LogWarning(Format(format, args...), context);
    }

    // Exceptions.
    static void LogException(const std::exception& exception, Context context = nullptr);
    static void LogException(std::exception_ptr exception, Context context = nullptr);

    // Plain and info messages: reach them through DEBUG_LOG*, never directly, so that builds
    // without DEBUG do not evaluate their arguments either.
    static void Log(std::string_view message, Context context = nullptr);
    static void LogInfo(std::string_view message, Context context = nullptr) { Log(message, context); }
    template <class... Args> static void LogCat(const Args&... args) { Log(DebugDetail::Concatenate(args...)); }
    template <class... Args> static void LogInfoCat(const Args&... args) { Log(DebugDetail::Concatenate(args...)); }
    template <class... Args> static void LogFormat(std::string_view format, const Args&... args) {
        Log(Format(format, args...));
    }
    template <class... Args> static void LogFormat(Context context, std::string_view format, const Args&... args) {
        Log(Format(format, args...), context);
    }

    // Assertions do nothing. Reach Assert and AssertCat through DEBUG_ASSERT*, so that builds
    // without the assertion switch do not evaluate their arguments either.
    template <class... Args> static void Assert(bool, const Args&...) {}
    template <class... Args> static void AssertCat(bool, const Args&...) {}
    static void LogAssertion(std::string_view, Context = nullptr) {}
    template <class... Args> static void LogAssertionFormat(Context, std::string_view, const Args&...) {}

    // Debug drawing, kept for `duration` seconds (at least one frame).
    static void DrawLine(const engine::Vector3& start, const engine::Vector3& end,
                         const engine::Color& color = engine::Color::white, float duration = 0.0f,
                         bool depthTest = true);
    static void DrawRay(const engine::Vector3& start, const engine::Vector3& dir,
                        const engine::Color& color = engine::Color::white, float duration = 0.0f,
                        bool depthTest = true);

    // Engine switches.
    static bool isDebugBuild() { return engine::build::kDebug; }
    static bool developerConsoleVisible();
    static void SetDeveloperConsoleVisible(bool visible);
    static void Break();
    static void DebugBreak();
    static void ClearDeveloperConsole();

private:
    template <class... Args> static std::string Format(std::string_view format, const Args&... args) {
        return engine::StringFormat(engine::Culture::Current(), format, args...);
    }
};

// Info-level calls. In builds without DEBUG they expand to nothing: the arguments are never
// evaluated, as if the call had not been written.
#ifdef DEBUG
#define DEBUG_LOG(...) ::Debug::Log(__VA_ARGS__)
#define DEBUG_LOG_INFO(...) ::Debug::LogInfo(__VA_ARGS__)
#define DEBUG_LOG_CAT(...) ::Debug::LogCat(__VA_ARGS__)
#define DEBUG_LOG_INFO_CAT(...) ::Debug::LogInfoCat(__VA_ARGS__)
#define DEBUG_LOG_FORMAT(...) ::Debug::LogFormat(__VA_ARGS__)
#else
#define DEBUG_LOG(...) ((void)0)
#define DEBUG_LOG_INFO(...) ((void)0)
#define DEBUG_LOG_CAT(...) ((void)0)
#define DEBUG_LOG_INFO_CAT(...) ((void)0)
#define DEBUG_LOG_FORMAT(...) ((void)0)
#endif

// Assertions, compiled only with the assertion switch; otherwise the call and its arguments are
// gone, as for the info calls.
#ifdef CORVANE_ASSERTIONS
#define DEBUG_ASSERT(...) ::Debug::Assert(__VA_ARGS__)
#define DEBUG_ASSERT_CAT(...) ::Debug::AssertCat(__VA_ARGS__)
#else
#define DEBUG_ASSERT(...) ((void)0)
#define DEBUG_ASSERT_CAT(...) ((void)0)
#endif
