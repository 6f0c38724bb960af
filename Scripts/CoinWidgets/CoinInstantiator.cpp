/*
 * Spawns a burst of coin objects and drives them with chained tweens. InstantiateObject picks the
 * origin, asks DisplayedCount how many coins to make, and starts two parallel chains per coin: a
 * scale pop that later settles, and a move that scatters and then flies. Each second stage is
 * started from the completion callback of the first, and the callback at the end of the flight
 * destroys the coin.
 */
#include "Scripts/CoinWidgets/CoinInstantiator.h"

#include <algorithm>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Handle;
using engine::Transform;
using engine::Vector3;

constexpr float kScatterFactor = 0.017453292f;
constexpr float kPopDuration = 1.0f, kSettleDelay = 0.6f, kSettleDuration = 1.0f;
constexpr float kScatterDuration = 0.3f, kFlightDuration = 1.0f, kFlightStagger = 0.02f;

// Where a coin appears: a UI element's position as it is, anything else projected to the
// screen by the main camera.
Vector3 ScreenOrigin(const GameObject& origin) {
    const Vector3 position = origin.transform()->position();
    if (dynamic_cast<const engine::RectTransform*>(origin.transform())) return position;
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the world position is used unprojected.
    return camera ? camera->WorldToScreenPoint(position) : position;
}

}  // namespace

int CoinInstantiator::DisplayedCount(int objectNumber) const {
    // Whole-number division: 57 shows 5 coins, 9 shows none, and 2000 is held to the default cap
    // of 100. With m_DisplayEveryObject the cap does not apply.
    return m_DisplayEveryObject ? objectNumber : std::min(m_MaxObjectDisplayed, objectNumber / 10);
}

void CoinInstantiator::InstantiateObject(int objectNumber, GameObject* parentObject) {
    GameObject* holder = m_UIHolder.Get();
    GameObject* mover = m_ObjectInstantiator.Get();
    const GameObject* coinTemplate = m_ObjectTemplate.Get();
    if (!holder || !mover || !coinTemplate) {
        Debug::LogError("[CoinInstantiator] The UI holder, the instantiator object and the coin template must be set",
                        this);
        return;
    }
    // The mover is brought to m_Instanciator first when that is set, since it is the origin
    // whenever no parentObject is passed.
    if (const GameObject* from = m_Instanciator.Get()) mover->transform()->SetPosition(from->transform()->position());
    const GameObject& origin = parentObject ? *parentObject : *mover;

    const int count = DisplayedCount(objectNumber);
    for (int i = 0; i < count; ++i) {
        // The coin becomes a sibling of the holder, under the holder's parent, not its child.
        GameObject* coin = engine::Instantiate(coinTemplate, ScreenOrigin(origin),
                                               coinTemplate->transform()->rotation(), holder->transform()->parent());
        Transform* t = coin->transform();
        const float a = static_cast<float>(engine::Random::Range(0, 360));
        // The sign of r has no effect, as it is squared below.
        const float r = static_cast<float>(engine::Random::Range(-m_ExplosionRadius, m_ExplosionRadius));

        // Starts at zero so that the pop grows the coin from nothing to twice its size; the settle
        // back to 1 begins 0.6 s after the pop completes.
        t->SetLocalScale(Vector3::zero);
        engine::Tweens::Scale(t, 2.0f, kPopDuration).SetEase(Ease::OutElastic).OnComplete([t] {
            engine::Tweens::Scale(t, 1.0f, kSettleDuration).SetEase(Ease::OutElastic).SetDelay(kSettleDelay);
        });

        // The distance grows with the square of r: -100 gives about 174.5, 50 about 43.6.
        const Vector3 scatter = Vector3(engine::Mathf::Cos(a), engine::Mathf::Sin(a), 0.0f) * kScatterFactor * (r * r);
        // Kept as a handle because the holder may be gone when the scatter ends; the callback then
        // starts no flight.
        const Handle<GameObject> target = holder;
        const float stagger = static_cast<float>(i) * kFlightStagger;
        engine::Tweens::Move(t, t->position() + scatter, kScatterDuration)
            .SetEase(Ease::OutExpo)
            .OnComplete([t, target, stagger] {
                const GameObject* goal = target.Get();
                if (!goal) return;
                // Coin 10 lands about 1.5 s after the spawn: 0.3 s of scatter, 0.2 s of wait, 1 s
                // of flight.
                engine::Tweens::Move(t, goal->transform()->position(), kFlightDuration)
                    .SetEase(Ease::InOutCirc)
                    .SetDelay(stagger)
                    .OnComplete([t] { engine::Destroy(t->gameObject()); });
            });
    }
}

void CoinInstantiator::VisitFields(engine::FieldVisitor& v) {
    UIObjectInstantiator::VisitFields(v);
    v("m_ExplosionRadius", m_ExplosionRadius);
    v("m_DisplayEveryObject", m_DisplayEveryObject);
    v("m_MaxObjectDisplayed", m_MaxObjectDisplayed);
}
