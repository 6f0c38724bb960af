/*
 * Keeps a shared list of debug lines that Line and Ray append to and Advance ages and trims, along
 * with the developer console flag and a debugger stop.
 */
#include "engine/debugdraw/DebugDraw.h"

#include <csignal>
#include <fstream>
#include <string>

namespace engine {
namespace {

struct State {
    std::vector<DebugLine> lines;
    bool consoleVisible = false;
};

State& S() {
    static State s;
    return s;
}

bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Linux gives the tracing process here, 0 for none; substr(10) skips the ten characters of
        // the label.
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    }
    return false;
}

}  // namespace

void DebugDraw::Line(const Vector3& start, const Vector3& end, const Color& color, float duration, bool depthTest) {
    // A negative duration is stored as 0.
    S().lines.push_back(DebugLine{start, end, color, duration > 0.0f ? duration : 0.0f, depthTest});
}

void DebugDraw::Ray(const Vector3& start, const Vector3& dir, const Color& color, float duration, bool depthTest) {
    Line(start, start + dir, color, duration, depthTest);
}

const std::vector<DebugLine>& DebugDraw::Lines() { return S().lines; }

void DebugDraw::Advance(float dt) {
    auto& lines = S().lines;
    // With dt 0.02, a line of 0.05 seconds goes to 0.03, 0.01, then -0.01 and is dropped on the
    // third call.
    std::erase_if(lines, [dt](DebugLine& l) {
        l.remaining -= dt;
        return l.remaining <= 0.0f;
    });
}

void DebugDraw::Clear() { S().lines.clear(); }

bool DebugDraw::developerConsoleVisible() { return S().consoleVisible; }
void DebugDraw::SetDeveloperConsoleVisible(bool visible) { S().consoleVisible = visible; }
void DebugDraw::ClearDeveloperConsole() {}

void DebugDraw::Break() {
    // With no debugger attached, SIGTRAP would by default end the program.
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

}  // namespace engine
