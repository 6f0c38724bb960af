/*
 * Emits cut-grass particles from two systems that Awake finds by their place in the hierarchy. The
 * static Spawn forwards to the scene's instance, and _Spawn builds one set of parameters that both
 * systems share.
 */
#include "Scripts/Run/Effects/FXGrassSpawner.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Run {

void FXGrassSpawner::Awake() {
    // The first child and that child's first child replace whatever the content assigned, so
    // reordering the children changes which systems emit.
    engine::Transform* first = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    if (!first) return;
    m_MainSystem = first->GetComponent<engine::ParticleSystem>();
    if (first->childCount() > 0) m_SecondarySystem = first->GetChild(0)->GetComponent<engine::ParticleSystem>();
}

void FXGrassSpawner::Spawn(engine::Vector3 position, engine::Quaternion rotation, engine::Color colorDown,
                           engine::Color colorUp) {
    if (FXGrassSpawner* spawner = _Instance()) spawner->_Spawn(position, rotation, colorDown, colorUp);
}

void FXGrassSpawner::_Spawn(engine::Vector3 position, engine::Quaternion rotation, engine::Color colorDown,
                            engine::Color colorUp) {
    engine::ParticleSystem* main = m_MainSystem.Get();
    // The parameters carry no rotation, so the emitter itself is turned before it emits.
    if (main) main->transform()->SetRotation(rotation);
    float h1 = 0, s1 = 0, v1 = 0, h2 = 0, s2 = 0, v2 = 0;
    engine::Color::RGBToHSV(colorDown, h1, s1, v1);
    engine::Color::RGBToHSV(colorUp, h2, s2, v2);
    engine::ParticleSystem::EmitParams params;
    params.SetPosition(position);
    params.applyShapeToPosition = true;
    // Either colour may have the larger value in a channel, so each pair is sorted: hues 0.30 and
    // 0.25 give the range 0.25 to 0.30.
    params.SetStartColor(engine::Random::ColorHSV(std::min(h1, h2), std::max(h1, h2), std::min(s1, s2),
                                                  std::max(s1, s2), std::min(v1, v2), std::max(v1, v2)));
    if (main) main->Emit(params, 1);
    if (engine::ParticleSystem* secondary = m_SecondarySystem.Get()) secondary->Emit(params, 2);
}

void FXGrassSpawner::ChangeParticleSystemColor(engine::ParticleSystem& system, engine::Color colorDown,
                                               engine::Color colorUp) {
    system.m_StartColor = engine::MinMaxColor::TwoKeyGradient(colorDown, colorUp);
}

}  // namespace Run
