#pragma once
// A script of timed touches for headless runs and tests. One event per line:
//
//   <frame> down|move|up|cancel <finger> <x> <y>
//
// frame: the frame (1 = the first) at whose start the event is queued; finger: a small id;
// x, y: pixels from the bottom-left corner. Blank lines and lines starting with '#' are skipped.
// Events reach the game through Input::Queue, the same path the window's touches take.
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

struct ScriptedEvent {
    int frame = 0;
    InputEvent event;
};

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
