#pragma once
// Bursts pooled sprites around a point and flies them to a destination (a coin counter),
// sharing a value among them; raises an event with each sprite's share as it arrives, and one
// more when the last of the latest burst has arrived.
//
// Seam: the flights (pool, curves, sounds) come with a later change. Until then Spawn records
// the burst and queues its shares, split as the spawner will split them; nothing flies, and
// the sprites "arrive" when ArriveAll is called (tests, or a caller standing in for the
// flight), in burst order.
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Corvane {

class SpriteBurstSpawner : public engine::Component {
public:
    struct Burst {
        int amount = 0;
        double value = 0.0;
        engine::Vector3 from;  // the position given, else the spawner's then
        friend bool operator==(const Burst&, const Burst&) = default;
    };

    engine::Event<double> OnSpriteReachedDestination;
    engine::Event<> OnAllSpritesReachedDestination;

    void Spawn(int amount, double value, std::optional<engine::Vector3> position = std::nullopt);

    // Shares of value over amount sprites: whole numbers from a running floor, the last one the
    // rest, adding up exactly to value (10 over 3 gives 3, 3, 4).
    static std::vector<double> Shares(int amount, double value);

    // Lands every sprite still flying: one arrival event per share, and the all-arrived event
    // when the latest burst's count reaches 0.
    void ArriveAll();

    const std::vector<Burst>& RecordedBursts() const { return m_Bursts; }
    void ClearRecordedBursts() { m_Bursts.clear(); }
    int RemainingSprites() const { return m_RemainingSprites; }

private:
    std::vector<Burst> m_Bursts;
    std::vector<double> m_Flying;
    int m_RemainingSprites = 0;
};

}  // namespace Corvane
