/*
 * Sets the GL attributes for an OpenGL ES 3 window and builds the device on a caller's window, on
 * a hidden offscreen one, or on a worker thread. A failed creation returns null and leaves the
 * reason in the error string. The threaded path runs the plain offscreen one, then passes the GL
 * context from the worker to whichever thread collects the device.
 */
#include <SDL2/SDL.h>
#include <future>

#include "engine/render/RenderDevices.h"
#include "engine/render/backends/gles3/Gles3Device.h"

namespace engine {

// SDL reads these attributes when a window is created, so this has to run before SDL_CreateWindow.
void PrepareGles3Window() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<RenderDevice> CreateGles3Device(void* sdlWindow, bool vsync, std::string& error) {
    // The window stays the caller's, even when the device fails.
    auto device = std::make_unique<Gles3Device>(static_cast<SDL_Window*>(sdlWindow), false, vsync);
    if (!device->ok()) {
        error = device->error();
        return nullptr;
    }
    return device;
}

std::unique_ptr<RenderDevice> CreateOffscreenGles3Device(Vector2Int size, std::string& error) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("the offscreen video driver does not start (") + SDL_GetError() + ")";
        return nullptr;
    }
    PrepareGles3Window();
    SDL_Window* window = SDL_CreateWindow("offscreen", 0, 0, size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        error = std::string("no offscreen surface (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The device owns the window from here on, so the failure path below only drops the device;
    // destroying the window there too would free it twice.
    auto device = std::make_unique<Gles3Device>(window, true, false);
    if (!device->ok()) {
        error = device->error();
        return nullptr;
    }
    return device;
}

std::function<std::unique_ptr<RenderDevice>(std::string& error)> StartOffscreenGles3Device(Vector2Int size) {
    struct Made {
        std::unique_ptr<Gles3Device> device;
        std::string error;
    };
    // Shared because std::function needs a copyable callable and a future can only be moved.
    auto made = std::make_shared<std::future<Made>>(std::async(std::launch::async, [size] {
        Made m;
        std::unique_ptr<RenderDevice> device = CreateOffscreenGles3Device(size, m.error);
        if (device) {
            m.device.reset(static_cast<Gles3Device*>(device.release()));
            // While the context is current on this worker, the drawing thread could not take it.
            m.device->ReleaseContext();
        }
        return m;
    }));
    return [made](std::string& error) -> std::unique_ptr<RenderDevice> {
        if (!made->valid()) {
            error = "the offscreen device was already taken";
            return nullptr;
        }
        // Blocks until the worker is done and leaves the future invalid, which is how a second
        // call is caught above.
        Made m = made->get();
        if (!m.device) {
            error = m.error;
            return nullptr;
        }
        m.device->TakeContext();
        return std::unique_ptr<RenderDevice>(std::move(m.device));
    };
}

}  // namespace engine
