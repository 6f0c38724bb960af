#pragma once
// The template coin pick-up burst: spawns up to m_MaxObjectDisplayed coins (one per ten coins
// picked up, unless m_DisplayEveryObject) that pop, scatter and fly to the UI holder, where
// each is destroyed.
//
// Each coin draws an angle a in [0, 360) and a radius r in [-m_ExplosionRadius,
// m_ExplosionRadius) as whole numbers and scatters by (cos a, sin a, 0) x 0.017453292 x r^2,
// with a taken as radians: the spread is random all the same, as the template always showed
// it. It then waits i x 0.02 s (i its place in the burst) and flies to the holder in 1 s.
#include <cstdint>

#include "Corvane/Widgets/SpriteBurst/UIObjectInstantiator.h"

namespace engine {
class FieldVisitor;
}

class CoinInstantiator : public Corvane::UIObjectInstantiator {
public:
    std::int32_t m_ExplosionRadius = 100;
    bool m_DisplayEveryObject = false;
    std::int32_t m_MaxObjectDisplayed = 100;

    void InstantiateObject(int objectNumber, engine::GameObject* parentObject) override;

    // How many coins a pick-up of objectNumber shows.
    int DisplayedCount(int objectNumber) const;

    void VisitFields(engine::FieldVisitor& v);
};
