/*
 * Carries a test's touches to its receivers along the real path. Down, MoveTo, Up and Cancel only
 * queue events; Step runs a frame, whose input phase polls the queue at the world's clock time,
 * and the pump's update then lets the manager notify its receivers. The manager is reached through
 * a global instance that outlasts a test, so the fixture's destructor takes back everything a test
 * may have given it.
 */
#pragma once
// A world with a manual clock whose frames poll injected touches, a component that pumps the
// control manager once per frame, a receiver that writes what it is told into a journal, and a
// UI stand-in made of screen rectangles.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "engine/compat/Culture.h"
#include "engine/compat/StringFormat.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace controlstest {

using Lines = std::vector<std::string>;

// The invariant culture keeps the decimal separator a dot whatever the machine's locale, so
// journal lines can be compared as exact text.
inline std::string Text(engine::Vector2 v) {
    return engine::StringFormat(engine::Culture::Invariant(), "({0},{1})", v.x, v.y);
}
inline std::string Text(float t) { return engine::StringFormat(engine::Culture::Invariant(), "{0}", t); }

// Frames last 1/64 s, so timestamps are exact binary fractions and the time thresholds can be
// hit exactly.
inline constexpr float kFrame = 1.0f / 64.0f;

// Update runs in the same frame as the poll, so a touch queued before a Step has been delivered
// when that Step returns.
struct Pump : engine::Component {
    void Update() override { Corvane::ControlManager::Instance().ManualUpdate(); }
};

// Writes every notification as one line, and can run an action inside a chosen notification.
class Receiver : public Corvane::IControllable {
public:
    // The journal is held by reference and has to outlive the receiver. Several receivers can
    // share one, which records the order between them.
    Receiver(std::string name, Lines& journal) : m_Name(std::move(name)), m_Journal(journal) {}

    std::function<void()> onPress;

    void ResetInputs() override { Write("reset"); }
    void NotifyInputPressed(int id, engine::Vector2 p, float t) override {
        Write("press " + std::to_string(id) + " " + Text(p) + " " + Text(t));
        // The line is written before the action runs, so whatever the action causes, such as a
        // reset, appears after the press in the journal.
        if (onPress) onPress();
    }
    void NotifyInputMoved(int id, engine::Vector2 p, engine::Vector2 d, float t) override {
        Write("move " + std::to_string(id) + " " + Text(p) + " " + Text(d) + " " + Text(t));
    }
    void NotifyInputHeld(int id, engine::Vector2 p, float t) override {
        Write("held " + std::to_string(id) + " " + Text(p) + " " + Text(t));
    }
    void NotifyInputReleased(int id, engine::Vector2 p, float t) override {
        Write("release " + std::to_string(id) + " " + Text(p) + " " + Text(t));
    }
    void NotifyAttitudeChanged(engine::Quaternion, float) override { Write("attitude"); }

private:
    void Write(const std::string& what) { m_Journal.push_back(m_Name + " " + what); }
    std::string m_Name;
    Lines& m_Journal;
};

// Screen rectangles standing for UI elements; the last added is on top.
class FakeUI final : public Corvane::IUIEventSystem {
public:
    struct Element {
        engine::Rect rect;
        engine::GameObject* object;
    };
    std::vector<Element> elements;
    Lines* journal = nullptr;
    engine::GameObject* selected = nullptr;

    engine::GameObject* SelectedObject() override { return selected; }
    engine::GameObject* RaycastTopmost(engine::Vector2 p) override {
        for (auto it = elements.rbegin(); it != elements.rend(); ++it)
            if (it->rect.Contains(p)) return it->object;
        return nullptr;
    }
    void SetBlocksRaycasts(engine::GameObject& object, bool blocks) override {
        if (journal) journal->push_back(object.name() + (blocks ? " blocks" : " lets through"));
    }
    void SendPointerEvent(engine::GameObject& target, Corvane::ReplayedPointerEvent event, engine::Vector2 position,
                          engine::Vector2 delta) override {
        // Indexed by the enumerator's value, so the names must follow the order of
        // ReplayedPointerEvent, and a new event needs a name here or the lookup reads past the
        // end.
        static const char* const names[] = {"down",  "begin-drag", "potential-drag", "move", "drag",
                                            "click", "up",         "end-drag"};
        if (journal)
            journal->push_back(target.name() + " " + names[static_cast<int>(event)] + " " + Text(position) +
                               (event == Corvane::ReplayedPointerEvent::Move ? " " + Text(delta) : ""));
    }
};

class ControlsTest : public ::testing::Test {
protected:
    // Input is global and is reset before the test as well as after it. The tests' pixel figures
    // depend on this screen size and density.
    ControlsTest() {
        engine::Input::Reset();
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(160.0f);
        m_Poll = world.phases().Add(engine::FramePhase::PollInput,
                                    [] { engine::Input::Poll(engine::Time::realtimeSinceStartupAsDouble()); });
        engine::GameObject::Create("Pump")->AddComponent<Pump>();
    }
    ~ControlsTest() override {
        Corvane::ControlManager& cm = manager();
        while (!cm.Controllables().empty()) cm.RemoveControllable(*cm.Controllables().front());
        // The members are destroyed only after this body, so the world and the main UI object in
        // it still exist while the manager lets go of them.
        cm.SetMainUIObject(nullptr);
        cm.SetUIEventSystem(nullptr);
        engine::Input::Reset();
    }

    static Corvane::ControlManager& manager() { return Corvane::ControlManager::Instance(); }

    // The manager takes ownership, so the returned reference holds only until SetUIEventSystem is
    // called again, at the latest in the fixture's destructor.
    FakeUI& InstallUI() {
        auto ui = std::make_unique<FakeUI>();
        FakeUI& ref = *ui;
        manager().SetUIEventSystem(std::move(ui));
        return ref;
    }

    static void Down(int finger, engine::Vector2 p) { Queue(engine::InputEvent::Type::TouchDown, finger, p); }
    static void MoveTo(int finger, engine::Vector2 p) { Queue(engine::InputEvent::Type::TouchMove, finger, p); }
    static void Up(int finger, engine::Vector2 p) { Queue(engine::InputEvent::Type::TouchUp, finger, p); }
    static void Cancel(int finger, engine::Vector2 p) { Queue(engine::InputEvent::Type::TouchCancel, finger, p); }
    // Each frame advances the clock by kFrame, so the second step of a test delivers at 2/64 =
    // 0.03125 s. A finger that is down and has no queued event is reported as held.
    void Step(int frames = 1) { world.RunFrames(frames, kFrame); }

    engine::World world;

private:
    static void Queue(engine::InputEvent::Type type, int finger, engine::Vector2 p) {
        engine::Input::Queue(engine::InputEvent::Touch(type, finger, p));
    }
    // Declared after the world, so the poll subscription is given up while the frame phases it
    // belongs to still exist.
    engine::Subscription m_Poll;
};

}  // namespace controlstest
