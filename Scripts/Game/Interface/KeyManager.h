#pragma once
// The interface's key counter ("1/3"). A key picked up on the track flies from where it lay (seen
// through the run camera) to the counter as one sprite, and only its arrival adds it: the counter
// punches, the record marks the level's key as recovered, and the text follows every change of
// the key count. A key still flying when the counter is hidden (a loss just after the pickup)
// lands there and then, so it is neither lost nor left hanging on the screen.
#include <string>

#include "Corvane/Widgets/SpriteBurst/SpriteBurstSpawner.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class KeyManager : public engine::Component {
public:
    static constexpr float kPunchStrength = 0.5f;
    static constexpr float kPunchDuration = 0.12f;

    engine::Handle<Corvane::SpriteBurstSpawner> m_SpriteBurstSpawner;
    engine::Handle<engine::Text> m_KeysCount;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_SpriteBurstSpawner", m_SpriteBurstSpawner);
        v("m_KeysCount", m_KeysCount);
    }

    // Shows the saved count and starts listening (the key count, the flown key's arrival, the
    // picked-up key); the subscriptions end with the counter.
    void Start() override;
    void OnDisable() override;

    void SpawnUIKey(engine::Vector3 worldPosition);
    void AddKey(double value);
    void UpdateText(int keyCount);

    // "n/3".
    static std::string CountText(int keyCount);

private:
    engine::Subscription m_KeysChanged;
    engine::Subscription m_KeyArrived;
    engine::Subscription m_KeyPicked;
    int m_KeysInFlight = 0;
};
