#pragma once
// The palette demo's spawner: each press of m_SpawnKey makes a copy of m_ObjectToSpawn (when set),
// at the spawner without a parent, or as a child of m_SpawnRoot at its place. The copy's palette
// linkers colour it from the active palette once it is enabled.
#include "engine/assets/FieldVisitor.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

class DEMO_ColoredComponentSpawner : public engine::Component {
public:
    engine::KeyCode m_SpawnKey = engine::KeyCode::Space;
    engine::Handle<engine::GameObject> m_ObjectToSpawn;
    engine::Handle<engine::Transform> m_SpawnRoot;

    void Update() override;
    // The copy, or nullptr without a template.
    engine::GameObject* Spawn();

    void VisitFields(engine::FieldVisitor& v) {
        v("m_SpawnKey", m_SpawnKey);
        v("m_ObjectToSpawn", m_ObjectToSpawn);
        v("m_SpawnRoot", m_SpawnRoot);
    }
};

// Names the spawner for content ("DEMO_ColoredComponentSpawner").
void RegisterColorPaletteDemoTypes();
