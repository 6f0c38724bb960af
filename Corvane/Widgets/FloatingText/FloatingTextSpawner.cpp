/*
 * Shows texts through pooled labels and queues them while stacking is off and a label is busy.
 * Spawn takes a label and floats it with a callback to Release, which returns the label to the
 * pool and spawns the next waiting text, so each ending drives the queue on. Awake creates the
 * pool; until then Spawn does nothing.
 */
#include "Corvane/Widgets/FloatingText/FloatingTextSpawner.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Widgets/FloatingText/FloatingText.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/math/Random.h"

namespace Corvane {

void FloatingTextSpawner::VisitFields(engine::FieldVisitor& v) {
    v("m_TextTemplate", m_TextTemplate);
    v("m_PoolCount", m_PoolCount);
    v("m_AllowStack", m_AllowStack);
    v("m_Duration", m_Duration);
    v("m_XTranslation", m_XTranslation);
    v("m_YTranslation", m_YTranslation);
    v("m_PositionRandomness", m_PositionRandomness);
    v("m_TranslationRandomness", m_TranslationRandomness);
    v("m_AlphaCurve", m_AlphaCurve);
    v("m_ScaleCurve", m_ScaleCurve);
    v("m_XCurve", m_XCurve);
    v("m_YCurve", m_YCurve);
}

void FloatingTextSpawner::Awake() {
    ObjectPool* pool = gameObject()->AddComponent<ObjectPool>();
    m_Pool = pool;
    pool->SetPoolData(m_TextTemplate.Get(), m_PoolCount, ObjectPool::ExtensionMethod::Add);
}

void FloatingTextSpawner::OnDisable() { m_textWaitingRoom.clear(); }

void FloatingTextSpawner::Spawn(const std::string& text, std::optional<engine::Color> color) {
    ObjectPool* pool = m_Pool.Get();
    if (!pool) return;
    if (!m_AllowStack && pool->BusyCount() != 0) {
        m_textWaitingRoom.push_back({text, color});
        return;
    }
    engine::GameObject* label = pool->PoolTake();
    if (!label) return;
    FloatingText* floating = label->GetComponent<FloatingText>();
    if (!floating) {
        Debug::LogError("[FloatingText] The text template carries no FloatingText", this);
        pool->PoolReturn(label);
        return;
    }
    // Without a colour the label keeps the default one, which it took back when it was last
    // disabled.
    if (color) floating->SetColor(*color);
    const float r1 = engine::Random::value();
    const float r2 = engine::Random::value();
    // The random part is centred on the set travel: with m_YTranslation 100, a randomness of 40
    // and r2 = 0.75 the label travels 100 + 0.25 x 40 = 110.
    floating->Float(transform(), m_PositionRandomness, text, m_Duration,
                    m_XTranslation + (r1 - 0.5f) * m_TranslationRandomness.x,
                    m_YTranslation + (r2 - 0.5f) * m_TranslationRandomness.y, m_AlphaCurve, m_ScaleCurve, m_XCurve,
                    m_YCurve, [this](engine::GameObject* done) { Release(done); });
}

void FloatingTextSpawner::Release(engine::GameObject* label) {
    // Clearing gives every label back itself.
    if (m_clearing) return;
    ObjectPool* pool = m_Pool.Get();
    if (!pool) return;
    // The label goes back before the next Spawn, which would otherwise still count it as busy and
    // queue the text again.
    pool->PoolReturn(label);
    if (!gameObject()->activeInHierarchy()) {
        m_textWaitingRoom.clear();
        return;
    }
    if (m_textWaitingRoom.empty()) return;
    // Moved into a local first, since pop_front destroys the queue's entry and Spawn still needs
    // the text.
    const FloatingTextData next = std::move(m_textWaitingRoom.front());
    m_textWaitingRoom.pop_front();
    Spawn(next.Text, next.Color);
}

void FloatingTextSpawner::Clear() {
    m_textWaitingRoom.clear();
    if (ObjectPool* pool = m_Pool.Get()) {
        // A label hidden while the pool clears reports its end through Release; the flag stops
        // that report from returning the label a second time.
        m_clearing = true;
        pool->Clear();
        m_clearing = false;
    }
}

}  // namespace Corvane
