#pragma once
// A key on the track: the pickup's feedback, the "key_pickup:" design event with the saved level
// index, then OnKeyRecolted with the key's position, whose listener (the interface's key counter)
// flies a key to the counter and adds it on arrival. While nothing listens, the pickup adds the
// key itself and marks the level's key as recovered, as the counter would.
#include <string>

#include "Scripts/Run/Track/CollectibleBehaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

namespace Run {

class KeyBehaviour : public CollectibleBehaviour {
public:
    static constexpr const char* ANALYTICS_KEY_RECOVERED_NAME = "key_recovered";

    static inline engine::Event<engine::Vector3> OnKeyRecolted;

    engine::Handle<engine::ParticleSystem> m_CollectEffect;

    void VisitFields(engine::FieldVisitor& v) {
        CollectibleBehaviour::VisitFields(v);
        v("m_CollectEffect", m_CollectEffect);
    }

    void GlobalDetection() override;

    // "key_pickup:" and the level index with at least four digits.
    static std::string KeyPickupEventName(int level);
};

}  // namespace Run
