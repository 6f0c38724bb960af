#pragma once
// Bursts of cut grass: every cut cell emits one particle from the main system and two from the
// secondary one, coloured at random between a dark and a light shade of the cell's colour.
#include "Corvane/Modules/Core/ProtectedSingletonComponent.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

namespace Run {

class FXGrassSpawner : public Corvane::ProtectedSingletonComponent<FXGrassSpawner> {
public:
    engine::Handle<engine::ParticleSystem> m_MainSystem;
    engine::Handle<engine::ParticleSystem> m_SecondarySystem;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_MainSystem", m_MainSystem);
        v("m_SecondarySystem", m_SecondarySystem);
    }

    void Awake() override;

    // Nothing happens without a spawner in the scene.
    static void Spawn(engine::Vector3 position, engine::Quaternion rotation, engine::Color colorDown,
                      engine::Color colorUp);
    void _Spawn(engine::Vector3 position, engine::Quaternion rotation, engine::Color colorDown, engine::Color colorUp);
    static void ChangeParticleSystemColor(engine::ParticleSystem& system, engine::Color colorDown,
                                          engine::Color colorUp);
};

}  // namespace Run
