/*
 * Supplies components whose lifecycle and message handlers write to one shared journal, so a test
 * can check what ran and in which order. RegisterContentComponents has to run before content that
 * names the "Sample." types is loaded; the fields each VisitFields lists are then the ones that
 * loading and copying can fill. The journal lives as long as the process, so a test that reads it
 * clears it first.
 */
#pragma once
// Components used by the content tests, registered once with their field lists.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/PersistentEvent.h"
#include "engine/assets/SerializationCallbacks.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Transform.h"

namespace contenttest {

using namespace engine;

// The static inside an inline function is one object for the whole program, so components and
// tests built in different source files share the same lines.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

struct Spinner : Component {
    float m_Speed = 1.0f;
    Handle<Transform> m_Target;
    Handle<GameObject> m_Other;
    Handle<Spinner> m_Peer;
    std::vector<Handle<GameObject>> m_List;
    Handle<TextAsset> m_Notes;
    PersistentEvent<> m_OnSpin;
    int runtimeOnly = 0;  // not serialized: a copy starts with the constructed value

    // The strings are the keys used in the content, so renaming one breaks the files that use it.
    // A field left out here is not filled from content.
    void VisitFields(FieldVisitor& v) {
        v("m_Speed", m_Speed);
        v("m_Target", m_Target);
        v("m_Other", m_Other);
        v("m_Peer", m_Peer);
        v("m_List", m_List);
        v("m_Notes", m_Notes);
        v("m_OnSpin", m_OnSpin);
    }
    // The speed is cut to a whole number for the journal: 2.75 is written as speed=2.
    void Awake() override {
        // Fields and references are in place before any Awake of the tree.
        std::string line = gameObject()->name() + ".Awake speed=" + std::to_string(static_cast<int>(m_Speed));
        // An empty target adds nothing to the line. Otherwise comparing the roots tells a
        // reference inside the same tree from one that crosses to another root.
        if (m_Target) line += m_Target->root() == transform()->root() ? " target=same-tree" : " target=other-tree";
        Journal().push_back(line);
    }
};

// Counts the serialization callbacks. The two counters are not visited, so they never come from
// content and show just the calls made on this instance.
struct Counter : Component, ISerializationCallbackReceiver {
    int m_Count = 0;
    Handle<Counter> m_Next;
    int stored = 0;
    int restored = 0;

    void VisitFields(FieldVisitor& v) {
        v("m_Count", m_Count);
        v("m_Next", m_Next);
    }
    void OnBeforeSerialize() override { ++stored; }
    void OnAfterDeserialize() override { ++restored; }
    void Awake() override {
        // Writing the count from Awake shows whether OnAfterDeserialize had already run by then.
        Journal().push_back(gameObject()->name() + ".Counter.Awake restored=" + std::to_string(restored));
    }
};

// A receiver for methods called by name, one without an argument and one with an int. It visits no
// fields, so its state changes through the two calls.
struct Lamp : Component {
    int level = 0;
    bool on = false;
    void TurnOn() {
        on = true;
        Journal().push_back("Lamp.TurnOn");
    }
    void SetLevel(int l) {
        level = l;
        Journal().push_back("Lamp.SetLevel " + std::to_string(l));
    }
};

// Its field lives outside the component, so copies go through visits rather than a layout.
struct Boxed : Component {
    // Created together with the component and not replaced here, so VisitFields can dereference it
    // without a check.
    std::unique_ptr<std::vector<int>> m_Values = std::make_unique<std::vector<int>>();
    void VisitFields(FieldVisitor& v) { v("m_Values", *m_Values); }
};

inline void RegisterContentComponents() {
    // The initializer of a local static runs once, so any number of fixtures may call this without
    // registering a type twice.
    static const bool once = [] {
        SerializedTypes::Register<Spinner>("Sample.Spinner", "tests");
        SerializedTypes::Register<Counter>("Sample.Counter", "tests");
        SerializedTypes::Register<Lamp>("Sample.Lamp", "tests");
        SerializedTypes::Register<Boxed>("Sample.Boxed", "tests");
        // The string is the method name that stored events and messages look up, kept apart from
        // the C++ name.
        MessageRegistry::Register<Lamp>("TurnOn", &Lamp::TurnOn);
        MessageRegistry::Register<Lamp>("SetLevel", &Lamp::SetLevel);
        return true;
    }();
    (void)once;
}

}  // namespace contenttest
