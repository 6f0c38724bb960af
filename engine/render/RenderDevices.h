#pragma once
// Making devices, for the app and for tests. The back ends' own headers stay inside engine/render.
//
// - The null device needs nothing.
// - The gles3 device draws with OpenGL ES 3.0 into an SDL window. The app makes the window (call
//   PrepareGles3Window first so that it is made with the right GL attributes) and hands it over;
//   tests and headless runs use CreateOffscreenGles3Device, which makes its own window under the
//   offscreen video driver (EGL, no X server or compositor needed).
// - Failing to get a GL context returns nullptr and an error that says what to do.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class RenderDevice;

// recordDraws false: draws are counted only, for runs that nobody inspects (the headless game).
std::unique_ptr<RenderDevice> CreateNullDevice(Vector2Int screenSize = Vector2Int(720, 1280), bool recordDraws = true);

// Sets SDL's GL attributes (ES 3.0 context, 24-bit depth, 8-bit RGBA) for windows made after it.
void PrepareGles3Window();
// sdlWindow: an SDL_Window* made with SDL_WINDOW_OPENGL; the caller keeps it alive longer than
// the device.
std::unique_ptr<RenderDevice> CreateGles3Device(void* sdlWindow, bool vsync, std::string& error);
// Starts SDL video with the offscreen driver and draws into a width x height surface.
std::unique_ptr<RenderDevice> CreateOffscreenGles3Device(Vector2Int size, std::string& error);
// The same, made on another thread: most of the making is the GL driver's loading and start-up,
// which then goes on while the caller does work that needs no device. The call returned waits for
// the device and hands its GL context to the calling thread; it gives nullptr, with the reason in
// `error`, when no device could be made. Call it once.
std::function<std::unique_ptr<RenderDevice>(std::string& error)> StartOffscreenGles3Device(Vector2Int size);

}  // namespace engine
