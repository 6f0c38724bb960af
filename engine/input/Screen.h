#pragma once
// The device screen as the game sees it: size in pixels, density and the safe area.
#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    // A density every phone reports at least; used whenever the device says nothing.
    static constexpr float kFallbackDpi = 160.0f;

    static int width();
    static int height();
    static float dpi();  // never 0
    static Rect safeArea();

    // Set by the window layer (and by tests).
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);  // an empty rect means the whole screen
};

}  // namespace engine
