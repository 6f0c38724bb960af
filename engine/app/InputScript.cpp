#include "engine/app/InputScript.h"

#include <fstream>
#include <sstream>

#include "engine/input/Input.h"

namespace engine {

bool InputScript::Parse(const std::string& text, std::string& error) {
    std::vector<ScriptedEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        int frame = 0, finger = 0;
        std::string kind;
        float x = 0, y = 0;
        std::string extra;
        if (!(fields >> frame >> kind >> finger >> x >> y) || (fields >> extra)) {
            error = "line " + std::to_string(number) + ": expected '<frame> down|move|up|cancel <finger> <x> <y>'";
            return false;
        }
        InputEvent::Type type;
        if (kind == "down") type = InputEvent::Type::TouchDown;
        else if (kind == "move") type = InputEvent::Type::TouchMove;
        else if (kind == "up") type = InputEvent::Type::TouchUp;
        else if (kind == "cancel") type = InputEvent::Type::TouchCancel;
        else {
            error = "line " + std::to_string(number) + ": unknown touch kind '" + kind + "'";
            return false;
        }
        if (frame < 1 || finger < 0 || finger > 31) {
            error = "line " + std::to_string(number) + ": frame must be 1 or more and finger 0 to 31";
            return false;
        }
        events.push_back(ScriptedEvent{frame, InputEvent::Touch(type, finger, Vector2(x, y))});
    }
    m_events = std::move(events);
    return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot open '" + path + "'";
        return false;
    }
    std::stringstream text;
    text << f.rdbuf();
    if (!Parse(text.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void InputScript::QueueFrame(int frame) const {
    for (const ScriptedEvent& e : m_events)
        if (e.frame == frame) Input::Queue(e.event);
}

}  // namespace engine
