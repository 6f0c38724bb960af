#pragma once
// Inactive copies of one template, kept ready so that effects and widgets that spawn many
// short-lived objects take and give back copies instead of creating and destroying them in play.
//
// - Copies are children of the pool's object; each is either in the queue (inactive, oldest
//   first) or in the taken list (active, in the order taken), unless a caller destroys a taken
//   copy itself.
// - Filling: with m_ProgressiveInstantiationPerFrame 0 the whole m_InitialCount is made inside
//   Initialize / SetPoolData; otherwise the first copy is made at once and the rest spread over
//   the following frames (the routine re-reads both fields at every step).
// - An empty pool never fails a take while it has a template: it warns and grows by one copy
//   (Add) or by m_InitialCount copies (Double; at least one, so a pool sized 0 still grows).
// - Restarting the fill (Initialize, SetPoolData) stops a fill still running, so a pool never
//   overshoots its count.
// - A pool about to go can hand its queued copies on (HandOnCopies) to the world's PoolSpares;
//   a later fill of the same template takes those before it makes new ones, so a level rebuilt
//   over and over does not copy all of its pools' contents each time. Taken copies stay where
//   they are (in view until their pool goes). A queued copy is either fresh or was given back,
//   which a taker sets up anyway, so a handed-on copy serves as a new one would. The taken copies
//   can follow (HandOnTakenCopies): they stay in view until the frame ends (see PoolSpares).
// - Nothing checks what is given back: a foreign object joins the queue, a copy given back
//   twice is queued twice. Callers give back each taken copy exactly once.
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace Corvane {

class PoolSpares;

class ObjectPool : public engine::Component {
public:
    enum class ExtensionMethod : std::int32_t { Add = 0, Double = 1 };

    static constexpr const char* kGrowWarning = "Instanciating at runtime, you might want to increase initial count";

    // Authored.
    engine::Handle<engine::GameObject> m_PooledObject;
    std::int32_t m_InitialCount = 0;
    ExtensionMethod m_ExtensionMethod = ExtensionMethod::Add;
    std::int32_t m_ProgressiveInstantiationPerFrame = 0;
    bool m_AutoInit = true;

    // Raised with every copy the pool makes, after it is queued.
    engine::Event<engine::GameObject*> OnObjectAdded;

    void Awake() override;

    // New empty queue and taken list (copies already made stay as children), then the fill.
    void Initialize();
    // A new template, size and growth: every copy is destroyed and the fill starts over.
    void SetPoolData(engine::GameObject* pooledObject, std::int32_t initialCount, ExtensionMethod extensionMethod);
    // The oldest queued copy, activated; grows the pool first when it is empty. Null only when
    // there is nothing to copy (an error is logged).
    engine::GameObject* PoolTake();
    // Out of the taken list (when there), deactivated, to the back of the queue.
    void PoolReturn(engine::GameObject* object);
    // Gives back every taken copy, the last taken first.
    void Clear();
    // Clear, then destroys every copy (at the end of the frame); both counts are 0 at once.
    void HardClear();
    // Every queued copy still under the pool goes to the world's PoolSpares for the next pool
    // of the same template; the queue is empty after, the taken list unchanged.
    void HandOnCopies();
    // Every taken copy still under the pool goes to the world's PoolSpares too, shown where it is
    // until the end of the frame; the taken list is empty after.
    void HandOnTakenCopies();

    const std::deque<engine::Handle<engine::GameObject>>& Pool() const { return m_Pool; }
    int AvailableCount() const { return static_cast<int>(m_Pool.size()); }
    int BusyCount() const { return static_cast<int>(m_takenObjects.size()); }
    int InitialCount() const { return m_InitialCount; }

    void VisitFields(engine::FieldVisitor& v);

private:
    void StartFill();
    engine::Routine FillProgressively();
    void AddToPool();
    void Grow();
    bool OwnCopy(const engine::GameObject* go) const;
    // The world's spares when there is a template to keep them for.
    PoolSpares* Spares() const;

    std::deque<engine::Handle<engine::GameObject>> m_Pool;
    std::vector<engine::Handle<engine::GameObject>> m_takenObjects;
    engine::RoutineHandle m_fillRoutine;
};

inline std::span<const engine::EnumName> EnumNames(ObjectPool::ExtensionMethod) {
    static constexpr engine::EnumName names[] = {{"Add", ObjectPool::ExtensionMethod::Add},
                                                 {"Double", ObjectPool::ExtensionMethod::Double}};
    return names;
}

}  // namespace Corvane
