#pragma once
// A script of timed touches, keys and typed text for headless runs and tests. One event a line:
//
//   <frame> down|move|up|cancel <finger> <x> <y>
//   <frame> key down|up <KeyName>        (KeyCode names: Escape, Return, A, Alpha1, F5, ...)
//   <frame> text <STRING>                (the rest of the line after one space, as typed)
//   <frame> mouse down|up left|right|middle <x> <y>     <frame> mouse move <x> <y>
//   <frame> wheel <dy>                   (vertical scroll, in the wheel's notches)
//
// frame: the frame (1 = the first) at whose start the event is queued; finger: a small id;
// x, y: pixels from the bottom-left corner. Blank lines and lines starting with '#' are skipped.
// Touches, the mouse and keys reach the game through Input::Queue, the same path the window's take; typed
// text goes to the UI's focused input field, as the window's text events do.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

struct ScriptedEvent {
    int frame = 0;
    InputEvent event;
    bool isText = false;  // typed text instead of a device event
    std::string text;
};

// KeyCode by its enumerator name ("Escape", "A", "Alpha1", "F5"); None when unknown.
KeyCode KeyCodeFromName(std::string_view name);

class InputScript {
public:
    // False with "line N: ..." on the first bad line; nothing is kept then.
    bool Parse(const std::string& text, std::string& error);
    bool Load(const std::string& path, std::string& error);

    // Queues the events of `frame` (in file order).
    void QueueFrame(int frame) const;
    const std::vector<ScriptedEvent>& events() const { return m_events; }

private:
    std::vector<ScriptedEvent> m_events;
};

}  // namespace engine
