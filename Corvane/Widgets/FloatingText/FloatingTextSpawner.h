#pragma once
// Shows short texts that rise and fade at the spawner's place, from a pool of labels made from
// one template (children of the spawner's object). With stacking off only one text shows at a
// time and the others wait in arrival order.
//
// A label that stops mid-animation (its object or the spawner's deactivated) comes back to the
// pool at once, so the busy count never stays up and later texts are never queued for good; a
// spawner that is disabled or deactivated drops the texts still waiting.
#include <deque>
#include <optional>
#include <string>

#include "Corvane/Modules/Pooling/ObjectPool.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

class FloatingTextSpawner : public engine::Component {
public:
    struct FloatingTextData {
        std::string Text;
        std::optional<engine::Color> Color;
        friend bool operator==(const FloatingTextData&, const FloatingTextData&) = default;
    };

    engine::Handle<engine::GameObject> m_TextTemplate;
    int m_PoolCount = 5;
    bool m_AllowStack = false;
    float m_Duration = 1.0f;
    float m_XTranslation = 0.0f;
    float m_YTranslation = 100.0f;
    engine::Vector2 m_PositionRandomness;
    engine::Vector2 m_TranslationRandomness;
    engine::AnimationCurve m_AlphaCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    engine::AnimationCurve m_ScaleCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_XCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_YCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Awake() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& v);

    void Spawn(const std::string& text) { Spawn(text, std::nullopt); }
    // Shows the text now, or queues it while stacking is off and a text still shows.
    void Spawn(const std::string& text, std::optional<engine::Color> color);
    // Drops the waiting texts and hides every label still showing.
    void Clear();

    ObjectPool* pool() const { return m_Pool.Get(); }
    int WaitingCount() const { return static_cast<int>(m_textWaitingRoom.size()); }

private:
    void Release(engine::GameObject* label);

    engine::Handle<ObjectPool> m_Pool;
    std::deque<FloatingTextData> m_textWaitingRoom;
    bool m_clearing = false;
};

}  // namespace Corvane
