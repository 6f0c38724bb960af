#pragma once
// The sprite-burst demo: each sprite that reaches the money label adds its share to the count,
// which the label counts to in 0.1 s with a punch of its scale. SpawnBurst (a button) bursts
// m_BurstCount sprites carrying m_BurstValue between them.
#include "Corvane/Widgets/CountingText/CountingText.h"
#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Corvane::Widgets::Demo {

class SpriteBurstDemo : public engine::Component {
public:
    engine::Handle<SpriteBurstSpawner> m_Spawner;
    engine::Handle<CountingText> m_Money;
    int m_BurstCount = 10;
    double m_BurstValue = 100.0;

    void Start() override;
    void SpawnBurst();
    double MoneyCount() const { return m_MoneyCount; }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Spawner", m_Spawner);
        v("m_Money", m_Money);
        v("m_BurstCount", m_BurstCount);
        v("m_BurstValue", m_BurstValue);
    }

private:
    void OnReached(double share);

    double m_MoneyCount = 0.0;
    engine::Subscription m_Subscription;
};

// Names the demo and its SpawnBurst handler for content.
void RegisterSpriteBurstDemoTypes();

}  // namespace Corvane::Widgets::Demo
