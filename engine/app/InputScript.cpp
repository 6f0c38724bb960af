/*
 * Turns a text script of timed input into events and feeds them to the game frame by frame. Load
 * reads a file and hands its text to Parse, which checks each line and keeps the events in
 * m_events. Before running a frame, AppWorld::RunFrame calls QueueFrame with that frame's number,
 * and the matching events go into the Input queue, or to the UI when they are typed text. Parsing
 * has to come first; after it the stored events are only read, so the same script can be played
 * again.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/input/Input.h"
#include "engine/ui/UIWorld.h"

namespace engine {

// Matches are exact and case-sensitive. The letter, digit and function key branches add an offset
// to the first key of their range, so those KeyCode values must stay consecutive. KeyCode::None
// means the name is unknown, which Parse reports as an error.
KeyCode KeyCodeFromName(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    if (name.size() == 6 && name.starts_with("Alpha") && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
    if (name.size() == 7 && name.starts_with("Keypad") && name[6] >= '0' && name[6] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + (name[6] - '0'));
    // A lone "F" has already been taken as the letter key, so one or two characters remain after
    // the F here. Checking that they are digits keeps std::stoi from throwing. "F12" gives 12 and
    // so F1 + 11, while "F0" and "F13" fall through to the table and end as None.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const std::string digits(name.substr(1));
        if (digits.find_first_not_of("0123456789") == std::string::npos) {
            const int n = std::stoi(digits);
            if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
        }
    }
    // The array size must follow the list: extra entries do not compile, and missing ones would
    // leave pairs with an empty name.
    static constexpr std::array<std::pair<std::string_view, KeyCode>, 30> kNamed{{
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"Return", KeyCode::Return},
        {"Pause", KeyCode::Pause},
        {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"Delete", KeyCode::Delete},
        {"KeypadPeriod", KeyCode::KeypadPeriod},
        {"KeypadDivide", KeyCode::KeypadDivide},
        {"KeypadMultiply", KeyCode::KeypadMultiply},
        {"KeypadMinus", KeyCode::KeypadMinus},
        {"KeypadPlus", KeyCode::KeypadPlus},
        {"KeypadEnter", KeyCode::KeypadEnter},
        {"UpArrow", KeyCode::UpArrow},
        {"DownArrow", KeyCode::DownArrow},
        {"RightArrow", KeyCode::RightArrow},
        {"LeftArrow", KeyCode::LeftArrow},
        {"Insert", KeyCode::Insert},
        {"Home", KeyCode::Home},
        {"End", KeyCode::End},
        {"PageUp", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},
        {"RightShift", KeyCode::RightShift},
        {"LeftShift", KeyCode::LeftShift},
        {"RightControl", KeyCode::RightControl},
        {"LeftControl", KeyCode::LeftControl},
        {"RightAlt", KeyCode::RightAlt},
        {"LeftAlt", KeyCode::LeftAlt},
        {"Mouse0", KeyCode::Mouse0},
        {"Mouse1", KeyCode::Mouse1},
    }};
    for (const auto& [n, k] : kNamed)
        if (n == name) return k;
    return KeyCode::None;
}

namespace {

std::string LineError(int number, const std::string& what) { return "line " + std::to_string(number) + ": " + what; }

}  // namespace

// Events collect in a local list and replace m_events only after the last line passes, so a failed
// parse leaves the earlier script as it was. The first bad line ends the parse with its number in
// error.
bool InputScript::Parse(const std::string& text, std::string& error) {
    std::vector<ScriptedEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in the file.
        ++number;
        // std::getline leaves the '\r' of a CRLF ending in place; it would otherwise be typed as
        // part of a text event and keep an empty line from counting as blank.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        int frame = 0;
        std::string kind;
        if (!(fields >> frame >> kind)) {
            error = LineError(number,
                              "expected '<frame> down|move|up|cancel <finger> <x> <y>', '<frame> key down|up NAME' "
                              "or '<frame> text STRING'");
            return false;
        }
        // Frames count from 1, as AppWorld::RunFrame asks for m_frames + 1; an event at frame 0
        // would never be queued.
        if (frame < 1) {
            error = LineError(number, "frame must be 1 or more");
            return false;
        }
        std::string extra;
        if (kind == "text") {
            // Everything after "text" and one space, so leading and inner spaces are typed too.
            const std::size_t at = line.find("text", first) + 4;
            if (at >= line.size() || line[at] != ' ' || at + 1 >= line.size()) {
                error = LineError(number, "'text' needs the text to type after one space");
                return false;
            }
            ScriptedEvent e{frame, InputEvent{}, true, line.substr(at + 1)};
            events.push_back(std::move(e));
            continue;
        }
        if (kind == "key") {
            std::string direction, name;
            if (!(fields >> direction >> name) || (fields >> extra) || (direction != "down" && direction != "up")) {
                error = LineError(number, "expected '<frame> key down|up NAME'");
                return false;
            }
            const KeyCode key = KeyCodeFromName(name);
            if (key == KeyCode::None) {
                error = LineError(number, "unknown key '" + name + "'");
                return false;
            }
            events.push_back(ScriptedEvent{
                frame,
                InputEvent::Key(direction == "down" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, key),
                false,
                {}});
            continue;
        }
        if (kind == "mouse") {
            std::string action, button;
            float x = 0, y = 0;
            // A move names no button, so its coordinates come straight after the action. The last
            // read must fail: anything left on the line makes it invalid.
            const bool ok = (fields >> action) &&
                            (action == "move" ? static_cast<bool>(fields >> x >> y)
                                              : static_cast<bool>(fields >> button >> x >> y)) &&
                            !(fields >> extra);
            static constexpr std::array<std::string_view, 3> kButtons{"left", "right", "middle"};
            int index = -1;
            for (int b = 0; b < 3; ++b)
                if (button == kButtons[static_cast<std::size_t>(b)]) index = b;
            if (!ok || (action != "move" && action != "down" && action != "up") || (action != "move" && index < 0)) {
                error = LineError(
                    number,
                    "expected '<frame> mouse down|up left|right|middle <x> <y>' or '<frame> mouse move <x> <y>'");
                return false;
            }
            const InputEvent::Type type = action == "move"   ? InputEvent::Type::MouseMove
                                          : action == "down" ? InputEvent::Type::MouseDown
                                                             : InputEvent::Type::MouseUp;
            // index is still -1 for a move, and std::max turns it into button 0.
            events.push_back(
                ScriptedEvent{frame, InputEvent::Mouse(type, std::max(index, 0), Vector2(x, y)), false, {}});
            continue;
        }
        if (kind == "wheel") {
            float dy = 0;
            if (!(fields >> dy) || (fields >> extra)) {
                error = LineError(number, "expected '<frame> wheel <dy>'");
                return false;
            }
            InputEvent wheel;
            wheel.type = InputEvent::Type::Wheel;
            wheel.scroll = Vector2(0.0f, dy);
            events.push_back(ScriptedEvent{frame, wheel, false, {}});
            continue;
        }
        int finger = 0;
        float x = 0, y = 0;
        // The fields are read before the kind is checked, so an unknown kind gets its own message
        // only when a finger and two coordinates follow it.
        if (!(fields >> finger >> x >> y) || (fields >> extra)) {
            error = LineError(number, "expected '<frame> down|move|up|cancel <finger> <x> <y>'");
            return false;
        }
        InputEvent::Type type;
        if (kind == "down")
            type = InputEvent::Type::TouchDown;
        else if (kind == "move")
            type = InputEvent::Type::TouchMove;
        else if (kind == "up")
            type = InputEvent::Type::TouchUp;
        else if (kind == "cancel")
            type = InputEvent::Type::TouchCancel;
        else {
            error = LineError(number, "unknown event kind '" + kind + "'");
            return false;
        }
        if (finger < 0 || finger > 31) {
            error = LineError(number, "frame must be 1 or more and finger 0 to 31");
            return false;
        }
        events.push_back(ScriptedEvent{frame, InputEvent::Touch(type, finger, Vector2(x, y)), false, {}});
    }
    // A script with no events is valid too and clears the earlier ones.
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

// Scans the whole list each time, so script lines need not be sorted by frame, and events of one
// frame are queued in file order. Text is dropped when no UIWorld is found.
void InputScript::QueueFrame(int frame) const {
    for (const ScriptedEvent& e : m_events) {
        if (e.frame != frame) continue;
        if (!e.isText)
            Input::Queue(e.event);
        else if (UIWorld* ui = UIWorld::Find())
            ui->QueueTextInput(e.text);
    }
}

}  // namespace engine
