/*
 * Tests derive from the fixture, step its world by frames and compare the journal with the lines
 * they expect, either whole or filtered by callback. The journal belongs to the process and not to
 * the world, so the fixture empties it around each test.
 */
#pragma once
// A world per test, and a probe component that writes what happens to it into a journal.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace scenetest {

using engine::Component;
using engine::GameObject;

inline std::vector<std::string>& Journal() {
    // Built on first use and shared by all files that include this header, since the function is
    // inline.
    static std::vector<std::string> lines;
    return lines;
}
inline void Note(std::string line) { Journal().push_back(std::move(line)); }

// Writes "<object>.<Callback>" for each callback; optional actions run inside some of them.
class Probe : public Component {
public:
    // An action runs after its callback's line is written, so lines it causes come later in the
    // journal.
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onFixedUpdate, onLateUpdate, onEnable, onDestroy;

    std::string Who() const { return label.empty() ? name() : label; }
    // Replaces the object's name in the lines. Set after AddComponent, it can come too late for
    // the Awake line.
    std::string label;

    void Awake() override {
        Note(Who() + ".Awake");
        Run(onAwake);
    }
    void OnEnable() override {
        Note(Who() + ".OnEnable");
        Run(onEnable);
    }
    void Start() override {
        Note(Who() + ".Start");
        Run(onStart);
    }
    void FixedUpdate() override {
        Note(Who() + ".FixedUpdate");
        Run(onFixedUpdate);
    }
    void Update() override {
        Note(Who() + ".Update");
        Run(onUpdate);
    }
    void LateUpdate() override {
        Note(Who() + ".LateUpdate");
        Run(onLateUpdate);
    }
    void OnDisable() override { Note(Who() + ".OnDisable"); }
    void OnDestroy() override {
        Note(Who() + ".OnDestroy");
        Run(onDestroy);
    }
    void OnApplicationPause(bool p) override { Note(Who() + (p ? ".Pause(true)" : ".Pause(false)")); }
    void OnApplicationFocus(bool f) override { Note(Who() + (f ? ".Focus(true)" : ".Focus(false)")); }
    void OnApplicationQuit() override { Note(Who() + ".Quit"); }

private:
    void Run(const std::function<void(Probe&)>& fn) {
        // Calling an empty std::function would throw, and most probes have no actions set.
        if (fn) fn(*this);
    }
};

// Only the lines that mention one of the callbacks given (for focused checks).
inline std::vector<std::string> Only(std::initializer_list<std::string> callbacks) {
    std::vector<std::string> out;
    // A line matches when it ends in a dot and the callback. "Update" takes "P.Update" but not
    // "P.FixedUpdate", where a "d" stands before it. Notes without a dot do not match, and journal
    // order is kept.
    for (const auto& line : Journal())
        for (const auto& c : callbacks)
            if (line.size() > c.size() && line.compare(line.size() - c.size(), c.size(), c) == 0 &&
                line[line.size() - c.size() - 1] == '.')
                out.push_back(line);
    return out;
}

using Lines = std::vector<std::string>;

struct WorldTest : ::testing::Test {
    void SetUp() override { Journal().clear(); }
    // The world is destroyed after this, with the fixture, so lines noted then remain until the
    // next SetUp clears them.
    void TearDown() override { Journal().clear(); }
    // Frames of 0.02 s: one fixed step each.
    void Frames(int n, float dt = 0.02f) { world->RunFrames(n, dt); }
    // Declared before the world, so it is already capturing when the world is built and still is
    // when the world is destroyed.
    engine::Log::Capture log;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

}  // namespace scenetest
