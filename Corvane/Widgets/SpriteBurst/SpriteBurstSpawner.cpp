/*
 * Splits a value over pooled sprites that burst out from a point, fly to a destination along a
 * bent path and report their share on landing. Spawn works out the shares and starts one Fly
 * coroutine per sprite; completed flights, and shares for which the pool gave no sprite, end in
 * Arrive, which raises the events. m_latestBurst and m_remainingSprites are shared by the flights,
 * so that only the newest burst counts toward the final event. Awake has to create the pool first,
 * or Spawn does nothing.
 */
#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"

#include <algorithm>
#include <cmath>

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Time.h"

namespace Corvane {

namespace {
// Rises from 0 to 1 at half time and falls back to 0, so the sideways bend vanishes at both ends
// of the travel.
engine::AnimationCurve MakeSpreadCurve() {
    engine::AnimationCurve curve;
    curve.AddKey(engine::Keyframe(0.0f, 0.0f, 2.34f, 2.34f));
    curve.AddKey(engine::Keyframe(0.5f, 1.0f, 0.0f, 0.0f));
    curve.AddKey(engine::Keyframe(1.0f, 0.0f, -3.82f, -3.82f));
    return curve;
}
}  // namespace

const engine::AnimationCurve SpriteBurstSpawner::SPREAD_CURVE = MakeSpreadCurve();

void SpriteBurstSpawner::VisitFields(engine::FieldVisitor& v) {
    v("m_PooledObject", m_PooledObject);
    v("m_InitialCount", m_InitialCount);
    v("m_DestinationTransform", m_DestinationTransform);
    v("m_BurstSoundEvent", m_BurstSoundEvent);
    v("m_ReachSoundEvent", m_ReachSoundEvent);
    v("m_ScaleMin", m_ScaleMin);
    v("m_ScaleMax", m_ScaleMax);
    v("m_Spread", m_Spread);
    v("m_BurstDelay", m_BurstDelay);
    v("m_BurstDurationMin", m_BurstDurationMin);
    v("m_BurstDurationMax", m_BurstDurationMax);
    v("m_BurstRadiusMin", m_BurstRadiusMin);
    v("m_BurstRadiusMax", m_BurstRadiusMax);
    v("m_BurstProgressCurve", m_BurstProgressCurve);
    v("m_BurstScaleCurve", m_BurstScaleCurve);
    v("m_TravelDurationMin", m_TravelDurationMin);
    v("m_TravelDurationMax", m_TravelDurationMax);
    v("m_TravelProgressCurve", m_TravelProgressCurve);
    v("m_TravelScaleCurve", m_TravelScaleCurve);
}

void SpriteBurstSpawner::Awake() {
    ObjectPool* pool = gameObject()->AddComponent<ObjectPool>();
    m_objectPool = pool;
    pool->SetPoolData(m_PooledObject.Get(), m_InitialCount, ObjectPool::ExtensionMethod::Add);
}

std::vector<double> SpriteBurstSpawner::Shares(int amount, double value) {
    std::vector<double> shares;
    if (amount <= 0) return shares;
    shares.reserve(static_cast<std::size_t>(amount));
    double sum = 0.0;
    for (int i = 0; i < amount; ++i) {
        // Each share is the difference between rounded-down running totals, and the last one takes
        // the rest, so fractions are not lost. A value of 10.5 over 3 gives 3, 7 - 3 = 4 and 10.5
        // - 7 = 3.5.
        const double share = i == amount - 1 ? value - sum : std::floor(value / amount * (i + 1)) - sum;
        shares.push_back(share);
        sum += share;
    }
    return shares;
}

void SpriteBurstSpawner::PlaySound(int id) {
    // An id of 0 or less means that no sound is set.
    if (id <= 0) return;
    if (const auto name = AudioManager::IntToMainEnum(id)) AudioManager::Play(*name);
}

engine::Vector3 SpriteBurstSpawner::Destination(engine::Vector3 fallback) const {
    const engine::Transform* destination = m_DestinationTransform.Get();
    return destination ? destination->position() : fallback;
}

void SpriteBurstSpawner::Spawn(int amount, double value, std::optional<engine::Vector3> position) {
    if (amount <= 0) return;
    ObjectPool* pool = m_objectPool.Get();
    if (!pool) return;
    PlaySound(m_BurstSoundEvent);
    // The count and the burst number are set before the loop because Arrive can already run inside
    // it. A new burst takes over the count: flights of an older one still deliver their shares,
    // but no longer raise the final event.
    m_remainingSprites = amount;
    const std::uint64_t burst = ++m_latestBurst;
    const engine::Vector3 from = position.value_or(transform()->position());
    double sum = 0.0;
    for (int i = 0; i < amount; ++i) {
        // The same split as in Shares, worked out as the sprites start.
        const double share = i == amount - 1 ? value - sum : std::floor(value / amount * (i + 1)) - sum;
        sum += share;
        engine::GameObject* sprite = pool->PoolTake();
        if (!sprite) {
            // Nothing to fly: the share still arrives, so the counter ends on the whole value.
            Arrive(nullptr, share, burst);
            continue;
        }
        StartCoroutine(Fly(sprite, from, share, burst));
    }
}

engine::Routine SpriteBurstSpawner::Fly(engine::Handle<engine::GameObject> sprite, engine::Vector3 from, double share,
                                        std::uint64_t burst) {
    using engine::Random;
    using engine::Vector2;
    using engine::Vector3;
    const float radius = Random::Range(m_BurstRadiusMin, m_BurstRadiusMax);
    const float burstDuration = Random::Range(m_BurstDurationMin, m_BurstDurationMax);
    const float travelDuration = Random::Range(m_TravelDurationMin, m_TravelDurationMax);
    const float baseScale = Random::Range(m_ScaleMin, m_ScaleMax);

    // The burst target is a random point within radius of the origin, so sprites scatter over a
    // disc and not just along its rim.
    const Vector2 offset = Random::insideUnitCircle() * radius;
    const Vector3 toward = Destination(from) - from;
    const Vector2 direction = Vector2(toward.x, toward.y).normalized();
    const Vector2 side(-direction.y, direction.x);  // a quarter turn about the view axis
    // Measures how far the burst went to one side of the line to the destination, so each sprite
    // bends toward the side it was thrown to. With radius 100 and spread 0.5, a throw straight to
    // the side swings by 50 and one along the line by 0.
    const float swing = radius * m_Spread * Vector2::Dot(offset.normalized(), side);
    const Vector2 burstTarget = Vector2(from.x, from.y) + offset;

    engine::Transform* t = sprite->transform();
    t->SetPosition(from);
    if (m_BurstDelay > 0.0f) {
        sprite->SetActive(false);
        // Each sprite draws its own wait, which staggers the burst; it stays hidden until then.
        co_await engine::WaitForSeconds(Random::Range(0.0f, m_BurstDelay));
        // The sprite may be destroyed during any wait, so the handle is tested before t, a plain
        // pointer into it, is used again.
        if (!sprite) co_return;
        sprite->SetActive(true);
    }

    float clock = 0.0f;
    // A duration of 0 skips the phase, so k never divides by zero.
    while (clock < burstDuration) {
        if (!sprite) co_return;
        const float k = clock / burstDuration;
        const float s = baseScale * m_BurstScaleCurve.Evaluate(k);
        t->SetLocalScale(Vector3(s, s, s));
        const float p = std::clamp(m_BurstProgressCurve.Evaluate(k), 0.0f, 1.0f);
        // Depth fades to 0 as the burst opens: from z = 4 at p = 0.25 it is 3. The travel then
        // stays at z = 0.
        t->SetPosition(
            Vector3(from.x + (burstTarget.x - from.x) * p, from.y + (burstTarget.y - from.y) * p, from.z * (1.0f - p)));
        clock += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }

    if (!sprite) co_return;
    // The burst loop ends short of its target, so the travel starts from where the sprite really
    // is and does not jump.
    const Vector3 start = t->position();
    clock = 0.0f;
    while (clock < travelDuration) {
        if (!sprite) co_return;
        const float k = clock / travelDuration;
        const float p = std::clamp(m_TravelProgressCurve.Evaluate(k), 0.0f, 1.0f);
        // Read anew each frame so that a moving destination is followed; without one, the sprite's
        // own start serves as the end.
        const Vector3 end = Destination(start);
        // The bend is added across the straight path and is greatest at k = 0.5, where the curve
        // is 1 and the full swing applies.
        const float bend = swing * SPREAD_CURVE.Evaluate(k);
        t->SetPosition(Vector3(start.x + (end.x - start.x) * p + side.x * bend,
                               start.y + (end.y - start.y) * p + side.y * bend, 0.0f));
        const float s = baseScale * m_TravelScaleCurve.Evaluate(k);
        t->SetLocalScale(Vector3(s, s, s));
        clock += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (!sprite) co_return;
    // The last frame of the travel stops just short of it: the sprite lands on the counter.
    const Vector3 end = Destination(start);
    t->SetPosition(Vector3(end.x, end.y, 0.0f));
    Arrive(sprite.Get(), share, burst);
}

void SpriteBurstSpawner::Arrive(engine::GameObject* sprite, double share, std::uint64_t burst) {
    // The sprite goes back before the events are raised, so a handler that spawns again can
    // already reuse it.
    if (sprite)
        if (ObjectPool* pool = m_objectPool.Get()) pool->PoolReturn(sprite);
    PlaySound(m_ReachSoundEvent);
    OnSpriteReachedDestination.Invoke(share);
    // The burst test must come first: its short circuit keeps a late sprite of an older burst from
    // lowering the new burst's count.
    if (burst == m_latestBurst && --m_remainingSprites == 0) OnAllSpritesReachedDestination.Invoke();
}

}  // namespace Corvane
