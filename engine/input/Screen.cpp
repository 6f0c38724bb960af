/*
 * Keeps a single screen record, created on first use, which the setters overwrite and the getters
 * read; sizes are corrected when stored, density and safe area when read.
 */
#include "engine/input/Screen.h"

#include <cmath>

namespace engine {
namespace {

struct ScreenState {
    int width = 720;
    int height = 1280;
    float dpi = 0.0f;
    Rect safeArea;
};

ScreenState& State() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

float Screen::dpi() {
    const float d = State().dpi;
    return (d > 0.0f && std::isfinite(d)) ? d : kFallbackDpi;
}

Rect Screen::safeArea() {
    const ScreenState& s = State();
    // Worked out on each read, so the whole-screen fallback follows later SetSize calls.
    if (s.safeArea.width <= 0.0f || s.safeArea.height <= 0.0f)
        return Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
    return s.safeArea;
}

void Screen::SetSize(int width, int height) {
    // Neither side can become zero or negative.
    State().width = width > 0 ? width : 1;
    State().height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) { State().dpi = dpi; }
void Screen::SetSafeArea(const Rect& area) { State().safeArea = area; }

}  // namespace engine
