#pragma once
// The game's physics layers as content: their names and the pairs of layers whose colliders
// never touch (the collision matrix). The cutting tool's trigger, for one, is kept off the layers
// of the triggers meant for the runner alone, so that the tool riding ahead never reaches them.
//
// PhysicsLayerSetup applies a settings asset to the world it wakes up in, before the first
// physics step; a layer outside 0-31 is a content error (logged, the entry skipped).
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/scene/Component.h"

namespace Run {

class PhysicsLayerSettings : public engine::ScriptableObject {
public:
    struct Layer {
        int m_Layer = 0;
        std::string m_Name;
        void VisitFields(engine::FieldVisitor& v) {
            v("m_Layer", m_Layer);
            v("m_Name", m_Name);
        }
    };
    struct IgnoredPair {
        int m_LayerA = 0;
        int m_LayerB = 0;
        void VisitFields(engine::FieldVisitor& v) {
            v("m_LayerA", m_LayerA);
            v("m_LayerB", m_LayerB);
        }
    };

    std::vector<Layer> m_Layers;
    std::vector<IgnoredPair> m_IgnoredCollisions;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Layers", m_Layers);
        v("m_IgnoredCollisions", m_IgnoredCollisions);
    }

    // Names the layers and switches the listed pairs off in the current world's matrix.
    void Apply() const;
};

class PhysicsLayerSetup : public engine::Component {
public:
    engine::Handle<PhysicsLayerSettings> m_Settings;

    void VisitFields(engine::FieldVisitor& v) { v("m_Settings", m_Settings); }

    void Awake() override;
};

}  // namespace Run
