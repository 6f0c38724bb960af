/*
 * Translates one SDL event per call into engine input, world focus or pause changes, or flags for
 * the caller. Device events are converted to engine units (small finger ids, button numbers,
 * KeyCode, pixels from the bottom-left), stamped with the caller's time and handed to
 * Input::Queue, while text and window events go straight to the UI or the world. Quit and resize
 * are not acted on here but come back in SdlOutcome. The sole state kept between calls is the
 * finger table, so the down, move and up of one touch must all pass through here in order.
 */
#include "engine/app/detail/SdlEvents.h"

#include <SDL2/SDL.h>
#include <map>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/UIWorld.h"

namespace engine::detail {
namespace {

// SDL finger ids are large and arbitrary; the game sees small ones, reused once lifted.
int FingerIndex(SDL_FingerID id, bool release) {
    // Holds the fingers now down, across calls. An entry lives from the first event of a finger to
    // its release.
    static std::map<SDL_FingerID, int> ids;
    auto it = ids.find(id);
    int index;
    if (it != ids.end()) {
        index = it->second;
    } else {
        index = 0;
        // Finds the lowest index no held finger uses: with 0 and 2 taken, a new finger gets 1. The
        // break skips the loop's ++index, so index stays on the free value.
        for (bool taken = true; taken; ++index) {
            taken = false;
            for (const auto& [k, v] : ids) taken = taken || v == index;
            if (!taken) break;
        }
        ids.emplace(id, index);
    }
    // Erased after index is read, so the up event still carries the finger's number while the next
    // new finger may take it.
    if (release) ids.erase(id);
    return index;
}

// SDL counts left, middle, right, but the engine counts left, right, middle, so the numbers can't
// be derived by subtracting one. Other buttons give -1, which the caller drops.
int MouseButton(Uint8 sdl) {
    switch (sdl) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// Letters, digits and F1 to F12 are mapped by offset, so KeyCode must keep each of those runs
// consecutive and in SDL's order: SDLK_c is A + 2. Keys with no mapping give None, and no event is
// queued for them.
KeyCode KeyFromSdl(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_PAUSE: return KeyCode::Pause;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

SdlOutcome HandleSdlEvent(const SDL_Event& e, const WindowMetrics& m, World& world, double now) {
    SdlOutcome out;
    // Drawable pixels per window point, above 1 on high-density displays. The window sizes must
    // not be zero.
    const float sx = static_cast<float>(m.drawableWidth) / static_cast<float>(m.windowWidth);
    const float sy = static_cast<float>(m.drawableHeight) / static_cast<float>(m.windowHeight);
    // Window coordinates run top-down; the engine's screen runs bottom-up.
    auto toScreen = [&](int x, int y) {
        // With a 600-point window on 1200 pixels, sy is 2 and a mouse y of 100 becomes 1200 - 200
        // = 1000.
        return Vector2(static_cast<float>(x) * sx, static_cast<float>(m.drawableHeight) - static_cast<float>(y) * sy);
    };
    auto queue = [&](InputEvent ev) {
        ev.time = now;
        Input::Queue(ev);
    };
    switch (e.type) {
        case SDL_QUIT: out.quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: world.QueueFocus(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: world.QueueFocus(true); break;
                case SDL_WINDOWEVENT_MINIMIZED: world.QueueLeave(); break;
                // SDL also reports a restore when a maximised window returns to normal size, so a
                // return is queued only while the world is paused.
                case SDL_WINDOWEVENT_RESTORED:
                    if (world.paused()) world.QueueReturn();
                    break;
                // SDL sends this for a size change by the user or by the program, so the separate
                // RESIZED event needs no case.
                case SDL_WINDOWEVENT_SIZE_CHANGED: out.resized = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            // SDL makes up mouse events from touches under this id. They are dropped because the
            // finger events below already report the same touch.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                queue(InputEvent::Mouse(InputEvent::Type::MouseMove, 0, toScreen(e.motion.x, e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = MouseButton(e.button.button);
            if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
            queue(InputEvent::Mouse(
                e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp, button,
                toScreen(e.button.x, e.button.y)));
            break;
        }
        case SDL_MOUSEWHEEL: {
            InputEvent ev;
            ev.type = InputEvent::Type::Wheel;
            ev.scroll = Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
            queue(ev);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool up = e.type == SDL_FINGERUP;
            const int finger = FingerIndex(e.tfinger.fingerId, up);
            // Finger positions come as fractions of the window from the top-left, so they scale by
            // the drawable size, not by sx and sy: y = 0.25 on 1200 pixels gives 900.
            const Vector2 pos(e.tfinger.x * static_cast<float>(m.drawableWidth),
                              (1.0f - e.tfinger.y) * static_cast<float>(m.drawableHeight));
            const InputEvent::Type t = e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                                       : up                     ? InputEvent::Type::TouchUp
                                                                : InputEvent::Type::TouchMove;
            queue(InputEvent::Touch(t, finger, pos));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat of a held key is ignored, so one press queues one KeyDown.
            if (e.key.repeat) break;
            const KeyCode k = KeyFromSdl(e.key.keysym.sym);
            if (k != KeyCode::None)
                queue(InputEvent::Key(e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, k));
            break;
        }
        // Without a UIWorld the text is dropped.
        case SDL_TEXTINPUT:
            // Typed characters (after the keyboard layout and any composition) for the focused
            // input field; keys still arrive as key events above.
            if (UIWorld* ui = UIWorld::Find()) ui->QueueTextInput(e.text.text);
            break;
        default: break;
    }
    return out;
}

}  // namespace engine::detail
