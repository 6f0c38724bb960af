#pragma once
// Debug lines kept for their duration: the renderer draws them in debug builds, tests read them.
// A duration of 0 keeps a line for one frame. Also the developer console switch.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color = Color::white;
    float remaining = 0.0f;  // seconds left; a line lives at least one frame
    bool depthTest = true;
};

class DebugDraw {
public:
    static void Line(const Vector3& start, const Vector3& end, const Color& color = Color::white, float duration = 0.0f,
                     bool depthTest = true);
    static void Ray(const Vector3& start, const Vector3& dir, const Color& color = Color::white, float duration = 0.0f,
                    bool depthTest = true);
    static const std::vector<DebugLine>& Lines();
    // End of a frame: ages every line by dt and drops those whose time is up.
    static void Advance(float dt);
    static void Clear();

    static bool developerConsoleVisible();
    static void SetDeveloperConsoleVisible(bool visible);
    static void ClearDeveloperConsole();
    // Stops in the debugger when one is attached; does nothing otherwise.
    static void Break();
};

}  // namespace engine
