/*
 * Runs a money counter fed by sprite bursts. SpawnBurst asks the spawner for sprites, and each
 * arrival comes back through the event subscribed in Start to OnReached, which adds to the total
 * and animates the label.
 */
#include "Tools/Demos/SpriteBurst/SpriteBurstDemo.h"

#include "engine/assets/SerializedTypes.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Corvane::Widgets::Demo {

void SpriteBurstDemo::Start() {
    m_MoneyCount = 0.0;
    if (CountingText* money = m_Money.Get()) money->SetValue(0);
    if (SpriteBurstSpawner* spawner = m_Spawner.Get())
        m_Subscription =
            spawner->OnSpriteReachedDestination.Subscribe([this](double share) { OnReached(share); }, this);
}

void SpriteBurstDemo::SpawnBurst() {
    if (SpriteBurstSpawner* spawner = m_Spawner.Get()) spawner->Spawn(m_BurstCount, m_BurstValue);
}

void SpriteBurstDemo::OnReached(double share) {
    // The total grows even without a label.
    m_MoneyCount += share;
    CountingText* money = m_Money.Get();
    if (!money) return;
    // The target is the running total, not the share: two shares of 10 count to 10, then to 20.
    money->CountTo(m_MoneyCount, 0.1f);
    engine::Transform* t = money->transform();
    // An arrival within 0.12 s of the last finds its punch still running, so the scale is reset to
    // keep punches from building on each other.
    t->SetLocalScale(engine::Vector3::one);
    engine::Tweens::Kill(t);
    engine::Tweens::PunchScale(t, engine::Vector3(0.5f, 0.5f, 0.5f), 0.12f, 10, 1.0f);
}

void RegisterSpriteBurstDemoTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<SpriteBurstDemo>("Corvane.Widgets.Demo.SpriteBurstDemo", CORVANE_MODULE);
    engine::MessageRegistry::Register<SpriteBurstDemo>("SpawnBurst", &SpriteBurstDemo::SpawnBurst);
}

}  // namespace Corvane::Widgets::Demo
