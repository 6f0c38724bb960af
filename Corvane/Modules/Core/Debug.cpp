/*
 * Forwards logging and debug drawing to the engine, so callers depend on a single class and no
 * state is kept here. Errors, warnings and exceptions pass in all builds, plain messages only
 * where engine::build::kDebug is set.
 */
#include "Corvane/Modules/Core/Debug.h"

#include "engine/debugdraw/DebugDraw.h"

void Debug::LogError(std::string_view message, Context context) { engine::Log::Error(message, context); }
void Debug::LogWarning(std::string_view message, Context context) { engine::Log::Warning(message, context); }
void Debug::LogException(const std::exception& exception, Context context) {
    engine::Log::Exception(exception, context);
}
// Takes a captured exception, so a caller can report it without knowing its type.
void Debug::LogException(std::exception_ptr exception, Context context) { engine::Log::Exception(exception, context); }

void Debug::Log(std::string_view message, Context context) {
    // A second gate behind the macros: a direct call still compiles without debug and writes
    // nothing, but its arguments have been evaluated by then.
    if constexpr (engine::build::kDebug) engine::Log::Info(message, context);
}

void Debug::DrawLine(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& color,
                     float duration, bool depthTest) {
    engine::DebugDraw::Line(start, end, color, duration, depthTest);
}

void Debug::DrawRay(const engine::Vector3& start, const engine::Vector3& dir, const engine::Color& color,
                    float duration, bool depthTest) {
    engine::DebugDraw::Ray(start, dir, color, duration, depthTest);
}

bool Debug::developerConsoleVisible() { return engine::DebugDraw::developerConsoleVisible(); }
void Debug::SetDeveloperConsoleVisible(bool visible) { engine::DebugDraw::SetDeveloperConsoleVisible(visible); }
void Debug::Break() { engine::DebugDraw::Break(); }
// Same engine call as Break, so the two are interchangeable.
void Debug::DebugBreak() { engine::DebugDraw::Break(); }
void Debug::ClearDeveloperConsole() { engine::DebugDraw::ClearDeveloperConsole(); }
