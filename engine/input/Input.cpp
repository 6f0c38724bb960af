/*
 * Turns queued input events into a per-frame snapshot of touches, keys, mouse and motion readings.
 * Queue only stores an event; Poll clears the last frame's edges, runs the queue through Apply,
 * then rebuilds the touch list from the tracked fingers, and the getters read the result. Mouse
 * and touch can drive each other: the first real finger moves the cursor and presses Mouse0, and
 * the left button drives a simulated finger, each under its own switch. Everything lives in one
 * State, which Reset replaces whole, settings and waiting events included.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr int kMouseButtons = 3;
// A real finger may also have id 0; the simulated flag tells the two apart, so lookups match on
// both.
constexpr int kMouseFinger = 0;

struct Finger {
    int id = 0;
    bool simulated = false;  // driven by the mouse
    Vector2 position;
    Vector2 lastPolled;
    double lastChange = 0.0;
    float deltaTime = 0.0f;
    bool began = false;  // went down since the last poll
    bool ended = false;  // went up since the last poll
    bool canceled = false;
    bool reportedEnd = false;  // Ended/Canceled already reported: drop on the next poll
};

// held lasts from press to release, while down and up mark changes and are cleared at the start of
// each poll.
struct Keys {
    std::array<bool, static_cast<int>(KeyCode::Count)> held{}, down{}, up{};
    void ClearEdges() {
        down.fill(false);
        up.fill(false);
    }
};

struct State {
    std::vector<InputEvent> queue;
    std::vector<Finger> fingers;  // in order of going down
    std::vector<Touch> touches;   // the frame's report
    Keys keys;                    // keyboard and mouse buttons (Mouse0..Mouse2)
    Vector2 mousePosition;
    Vector2 scroll;
    bool mouseSeen = false;
    bool mouseIsFirstTouch = true;
    bool simulateMouse = true;
    bool anyDown = false;
    Gyroscope gyro;
    Vector3 acceleration;
};

State& S() {
    static State s;
    return s;
}

// Maps a code outside the table to slot 0, which SetKey leaves alone, so a bad code reads as not
// pressed instead of indexing out of bounds.
int KeyIndex(KeyCode k) {
    const int i = static_cast<int>(k);
    return (i > 0 && i < static_cast<int>(KeyCode::Count)) ? i : 0;
}

KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

// Edges are set only on a real change, so a repeated KeyDown for a held key does not count as a
// new press. A key pressed and released within one poll shows both down and up, with held false.
void SetKey(KeyCode k, bool pressed) {
    const int i = KeyIndex(k);
    if (i == 0) return;
    Keys& keys = S().keys;
    if (pressed && !keys.held[i]) {
        keys.down[i] = true;
        S().anyDown = true;
    }
    if (!pressed && keys.held[i]) keys.up[i] = true;
    keys.held[i] = pressed;
}

// Skips fingers that have gone up, so an id used again starts a new finger while the old one still
// waits to be dropped.
Finger* FindLive(int id, bool simulated) {
    for (Finger& f : S().fingers)
        if (f.id == id && f.simulated == simulated && !f.ended && !f.canceled) return &f;
    return nullptr;
}

bool RealFingerDown() {
    for (const Finger& f : S().fingers)
        if (!f.simulated && !f.ended && !f.canceled) return true;
    return false;
}

// Tests reportedEnd rather than ended: a first finger lifted in this poll still counts as first,
// and the next one takes over the mouse only after it has been dropped.
bool IsFirstRealFinger(int id) {
    for (const Finger& f : S().fingers)
        if (!f.simulated && !f.reportedEnd) return f.id == id;
    return false;
}

void FingerDown(int id, bool simulated, Vector2 pos, double time) {
    // A second down for a finger still held only moves it and gives no new Began.
    if (Finger* f = FindLive(id, simulated)) {
        f->position = pos;
        return;
    }
    Finger f;
    f.id = id;
    f.simulated = simulated;
    f.position = f.lastPolled = pos;
    f.lastChange = time;
    f.began = true;
    S().fingers.push_back(f);
}

void FingerMove(int id, bool simulated, Vector2 pos) {
    if (Finger* f = FindLive(id, simulated)) f->position = pos;
}

void FingerUp(int id, bool simulated, Vector2 pos, bool cancel) {
    if (Finger* f = FindLive(id, simulated)) {
        f->position = pos;
        (cancel ? f->canceled : f->ended) = true;
    }
}

void Apply(const InputEvent& e) {
    State& s = S();
    using T = InputEvent::Type;
    switch (e.type) {
        case T::TouchDown:
        case T::TouchMove:
        case T::TouchUp:
        case T::TouchCancel: {
            // Decided before FingerDown adds the new finger, which would make RealFingerDown true
            // and no touch would ever be first.
            const bool first = e.type == T::TouchDown ? !RealFingerDown() : IsFirstRealFinger(e.id);
            if (e.type == T::TouchDown)
                FingerDown(e.id, false, e.position, e.time);
            else if (e.type == T::TouchMove)
                FingerMove(e.id, false, e.position);
            else
                FingerUp(e.id, false, e.position, e.type == T::TouchCancel);
            if (s.simulateMouse && first) {
                s.mousePosition = e.position;
                if (e.type == T::TouchDown) SetKey(KeyCode::Mouse0, true);
                if (e.type == T::TouchUp || e.type == T::TouchCancel) SetKey(KeyCode::Mouse0, false);
            }
            break;
        }
        case T::MouseMove:
            s.mouseSeen = true;
            s.mousePosition = e.position;
            FingerMove(kMouseFinger, true, e.position);
            break;
        case T::MouseDown:
        case T::MouseUp: {
            // For mouse events the id is the button number; outside 0 to 2 the whole event is
            // ignored, position included.
            if (e.id < 0 || e.id >= kMouseButtons) break;
            s.mouseSeen = true;
            s.mousePosition = e.position;
            const bool down = e.type == T::MouseDown;
            SetKey(MouseKey(e.id), down);
            if (e.id == 0 && s.mouseIsFirstTouch) {
                // No simulated finger starts while a real one is down. The release needs no such
                // test, since FingerUp does nothing when there is no live finger to end.
                if (down && !RealFingerDown())
                    FingerDown(kMouseFinger, true, e.position, e.time);
                else if (!down)
                    FingerUp(kMouseFinger, true, e.position, false);
            }
            break;
        }
        // Adds up, so several wheel events in one poll give their total.
        case T::Wheel: s.scroll += e.scroll; break;
        case T::KeyDown:
        case T::KeyUp: SetKey(e.key, e.type == T::KeyDown); break;
        case T::Attitude: s.gyro.attitude = e.attitude; break;
        case T::Acceleration: s.acceleration = e.acceleration; break;
    }
}

}  // namespace

void Input::Queue(const InputEvent& event) { S().queue.push_back(event); }

void Input::Poll(double realTime) {
    State& s = S();
    s.keys.ClearEdges();
    s.anyDown = false;
    s.scroll = Vector2();
    // An ended finger is dropped only here, one poll after its end was reported, so callers get to
    // see that last phase once.
    std::erase_if(s.fingers, [](const Finger& f) { return f.reportedEnd; });
    for (Finger& f : s.fingers) f.began = false;

    // A finger that goes up in the same poll it went down in still reports Began first.
    std::vector<InputEvent> carried;
    for (const InputEvent& e : s.queue) {
        const bool release = e.type == InputEvent::Type::TouchUp || e.type == InputEvent::Type::TouchCancel ||
                             (e.type == InputEvent::Type::MouseUp && e.id == 0 && s.mouseIsFirstTouch);
        if (release) {
            const bool simulated = e.type == InputEvent::Type::MouseUp;
            Finger* f = FindLive(simulated ? kMouseFinger : e.id, simulated);
            // For a down and up of one finger in the same queue, the down is applied now and the
            // up is held back: this poll reports Began, the next one Ended. Mouse0 is released a
            // poll later too.
            if (f && f->began) {
                carried.push_back(e);
                continue;
            }
        }
        // Applied now, a second down of the same finger would find it still live and merely move
        // it, losing the second tap.
        if (!carried.empty() && (e.type == InputEvent::Type::TouchDown || e.type == InputEvent::Type::MouseDown)) {
            carried.push_back(e);  // keep the order of what follows a carried release
            continue;
        }
        Apply(e);
    }
    // Held-back events go first in the next poll, ahead of what is queued after this call.
    s.queue = std::move(carried);

    s.touches.clear();
    for (Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.began ? Vector2() : f.position - f.lastPolled;
        // The order sets the priority: a finger that moved and lifted in one poll reports Ended,
        // with the movement still in deltaPosition.
        if (f.began)
            t.phase = TouchPhase::Began;
        else if (f.canceled)
            t.phase = TouchPhase::Canceled;
        else if (f.ended)
            t.phase = TouchPhase::Ended;
        else if (f.position != f.lastPolled)
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        // Time since the last change, refreshed only on Began and Moved. After a move at 10.00, a
        // still poll at 10.02 repeats the old value, and a move at 10.05 gives 0.05. Event times
        // must come from the same clock as realTime.
        if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Began) {
            f.deltaTime = static_cast<float>(realTime - f.lastChange);
            f.lastChange = realTime;
        }
        t.deltaTime = f.deltaTime;
        if (!f.began && (f.ended || f.canceled)) f.reportedEnd = true;
        f.lastPolled = f.position;
        s.touches.push_back(t);
    }
}

void Input::Reset() { S() = State(); }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size()))
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " out of range");
    return t[static_cast<std::size_t>(index)];
}

// The list is rebuilt by Poll, so copy a touch to keep it past the frame.
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::touchSupported() { return true; }

// The range test comes first, as MouseKey simply adds the button to Mouse0 and a larger number
// would name some other key.
bool Input::GetMouseButton(int b) { return b >= 0 && b < kMouseButtons && S().keys.held[KeyIndex(MouseKey(b))]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kMouseButtons && S().keys.down[KeyIndex(MouseKey(b))]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && S().keys.up[KeyIndex(MouseKey(b))]; }
Vector3 Input::mousePosition() { return Vector3(S().mousePosition.x, S().mousePosition.y, 0.0f); }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
// Becomes true with the first mouse move or button event; wheel events and touches that simulate
// the mouse do not count.
bool Input::mousePresent() { return S().mouseSeen; }

bool Input::GetKey(KeyCode k) { return S().keys.held[KeyIndex(k)] && KeyIndex(k) != 0; }
bool Input::GetKeyDown(KeyCode k) { return S().keys.down[KeyIndex(k)] && KeyIndex(k) != 0; }
bool Input::GetKeyUp(KeyCode k) { return S().keys.up[KeyIndex(k)] && KeyIndex(k) != 0; }
bool Input::anyKey() {
    const auto& h = S().keys.held;
    // Starts at 1 to leave out slot 0; mouse buttons share this table, so they count as keys.
    return std::any_of(h.begin() + 1, h.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() { return S().anyDown; }

// Handed out by reference, so changes a caller makes last until Reset; queued events update only
// the attitude.
Gyroscope& Input::gyro() { return S().gyro; }
Vector3 Input::acceleration() { return S().acceleration; }

void Input::SetMouseIsFirstTouch(bool on) { S().mouseIsFirstTouch = on; }
void Input::SetSimulateMouseWithTouches(bool on) { S().simulateMouse = on; }
bool Input::simulateMouseWithTouches() { return S().simulateMouse; }

}  // namespace engine
