#pragma once
// Turns SDL's window events into the engine's: touches, mouse, wheel and keys go to
// Input::Queue; typed text goes to the UI's focused input field (UIWorld::QueueTextInput); focus
// and minimising go to the world as focus / pause changes.
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

class World;

namespace detail {

struct WindowMetrics {
    int windowWidth = 1;  // in window points (mouse coordinates)
    int windowHeight = 1;
    int drawableWidth = 1;  // in pixels (the engine's screen)
    int drawableHeight = 1;
};

struct SdlOutcome {
    bool quit = false;
    bool resized = false;
};

SdlOutcome HandleSdlEvent(const SDL_Event& event, const WindowMetrics& metrics, World& world, double now);
KeyCode KeyFromSdl(int sdlKeycode);

}  // namespace detail
}  // namespace engine
