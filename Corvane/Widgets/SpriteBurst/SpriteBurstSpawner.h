#pragma once
// Bursts pooled sprites around a point and flies them to a destination (a coin counter),
// sharing a value among them; raises an event with each sprite's share as it arrives, and one
// more when the last sprite of the latest burst has arrived.
//
// Each sprite first bursts out to a random point around the start, then travels to the
// destination (re-read every frame, so a moving counter is still hit) along a sideways swing
// that is zero at both ends. The flights are routines of the spawner: deactivating its object
// stops them where they are, and their events never come.
//
// Bursts may overlap: sprites of an older burst still raise their own arrival, but only the
// latest burst's last arrival raises the all-arrived event (once). A burst of no sprites does
// nothing at all.
#include <cstdint>
#include <optional>
#include <vector>

#include "Corvane/Modules/Pooling/ObjectPool.h"
#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class SpriteBurstSpawner : public engine::Component {
public:
    // The sideways swing over the travel: 0 at both ends, 1 at mid-travel.
    static const engine::AnimationCurve SPREAD_CURVE;

    engine::Event<double> OnSpriteReachedDestination;
    engine::Event<> OnAllSpritesReachedDestination;

    engine::Handle<engine::GameObject> m_PooledObject;
    int m_InitialCount = 50;
    engine::Handle<engine::Transform> m_DestinationTransform;
    int m_BurstSoundEvent = 0;  // audio event ids; 0 is none
    int m_ReachSoundEvent = 0;
    float m_ScaleMin = 1.0f;
    float m_ScaleMax = 1.4f;
    float m_Spread = 0.5f;
    float m_BurstDelay = 0.0f;
    float m_BurstDurationMin = 0.2f;
    float m_BurstDurationMax = 0.2f;
    float m_BurstRadiusMin = 50.0f;
    float m_BurstRadiusMax = 100.0f;
    engine::AnimationCurve m_BurstProgressCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_BurstScaleCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float m_TravelDurationMin = 1.0f;
    float m_TravelDurationMax = 1.2f;
    engine::AnimationCurve m_TravelProgressCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_TravelScaleCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v);

    // Bursts amount sprites from position (else the spawner's own) carrying shares of value.
    void Spawn(int amount, double value, std::optional<engine::Vector3> position = std::nullopt);

    // Shares of value over amount sprites: whole numbers from a running floor, the last one the
    // rest, adding up exactly to value (10 over 3 gives 3, 3, 4).
    static std::vector<double> Shares(int amount, double value);

    // Sprites of the latest burst still flying.
    int RemainingSprites() const { return m_remainingSprites; }
    ObjectPool* pool() const { return m_objectPool.Get(); }

private:
    engine::Routine Fly(engine::Handle<engine::GameObject> sprite, engine::Vector3 from, double share,
                        std::uint64_t burst);
    void Arrive(engine::GameObject* sprite, double share, std::uint64_t burst);
    engine::Vector3 Destination(engine::Vector3 fallback) const;
    static void PlaySound(int id);

    engine::Handle<ObjectPool> m_objectPool;
    int m_remainingSprites = 0;
    std::uint64_t m_latestBurst = 0;
};

}  // namespace Corvane
