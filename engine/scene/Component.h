#pragma once
// The base of everything attached to a GameObject, with the lifecycle of a scripted behaviour.
//
// Lifecycle (driven by the World, see FramePhase.h):
//   Awake        once, when the object is first active in the hierarchy (inside AddComponent or
//                Instantiate when it already is), enabled or not
//   OnEnable     each time the component becomes enabled on an active object
//   Start        once, before its first Update, at a start point of the frame (before the fixed
//                steps, or before Update), by execution order then creation order
//   FixedUpdate / Update / LateUpdate  every fixed step / frame while enabled on an active object
//   OnDisable    when it stops being enabled and active (also before destruction)
//   OnDestroy    when it is freed, only if Awake ran
// Anything created during a phase first runs in that phase on the next frame. Once marked for
// destruction a component gets no further Awake, Start, updates, contacts or routine steps.
// An exception escaping any callback is logged and the frame goes on.
//
// A type may declare, as statics:
//   static constexpr int kExecutionOrder = -100;        // Start/Update order (default 0; a
//                                                       // TypeRegistry record's value wins)
//   using RequiredComponents = RequireComponents<A, B>; // added first by AddComponent
// Copying: a copy-constructible type is cloned by copy construction (Instantiate); the base copy
// takes the `enabled` flag only, never the object, lifecycle state or routines.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Messages.h"
#include "engine/scene/RoutineHandle.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
class Collision;
class Collider2D;
class Collision2D;
class RenderTexture;
class Routine;
struct ComponentTraits;
namespace detail {
class Lifecycle;
class TypeBuckets;
class UpdateGroups;
struct UpdatePass;
// Defined in ComponentTypes.h; named through a template so that the headers can include each
// other in any order.
template <class T> struct ComponentTypeOf;
}  // namespace detail

template <class... T> struct RequireComponents {};

// Callbacks a type overrides; the frame dispatches a callback only to types that override it.
namespace callbacks {
enum : std::uint32_t {
    kUpdate = 1u << 0,
    kFixedUpdate = 1u << 1,
    kLateUpdate = 1u << 2,
    kTrigger = 1u << 3,    // OnTriggerEnter / Stay / Exit
    kCollision = 1u << 4,  // OnCollisionEnter / Stay / Exit
    kTrigger2D = 1u << 5,
    kCollision2D = 1u << 6,
    kRenderImage = 1u << 7,
    kVisibility = 1u << 8,  // OnBecameVisible / OnBecameInvisible
    kHierarchy = 1u << 9,   // OnTransformParentChanged / OnTransformChildrenChanged
    kAll = 0xFFFFFFFFu,
};
}  // namespace callbacks

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;  // inline, in GameObject.h
    const std::string& name() const;
    void SetName(std::string name);
    const std::string& tag() const;
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // True while OnEnable has been delivered and OnDisable has not.
    bool isActiveAndEnabled() const { return m_enableCalled; }

    // Lookups on the owning object (see GameObject).
    template <class T> T* GetComponent() const;
    template <class T> bool TryGetComponent(T*& out) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    // Hierarchy changes (delivered to every component of the objects concerned).
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    // Contacts (the physics module calls these).
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    virtual void OnCollisionEnter2D(Collision2D& collision) { (void)collision; }
    virtual void OnCollisionStay2D(Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(Collision2D& collision) { (void)collision; }
    // Rendering (the render module calls these). The final-image hook of a camera's object.
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) {
        (void)source;
        (void)destination;
    }
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnParticleSystemStopped() {}

    // Routines. Starting needs an active object (otherwise an error is logged and nothing runs);
    // a disabled component may host routines.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    bool IsRunning(RoutineHandle handle) const;

    // Delayed calls by handler name (MessageRegistry), in scaled time. A pending call survives
    // disable and deactivation and ends only on cancel or destroy; a delay <= 0 fires on the next
    // frame. The callback form names its call for CancelInvoke / IsInvoking.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void InvokeCallback(std::string name, std::function<void()> fn, float delay, float repeatRate = -1.0f);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Messages to the owning object (see GameObject).
    void SendMessage(std::string_view method, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(std::string_view method, const MessageArg& arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // What the frame knows of this component's type.
    std::uint32_t overriddenCallbacks() const { return m_callbacks; }
    bool Overrides(std::uint32_t callbackBits) const { return (m_callbacks & callbackBits) != 0; }
    int executionOrder() const { return m_executionOrder; }
    std::uint64_t creationOrder() const { return m_creationOrder; }
    bool awakeCalled() const { return (m_state & kAwoken) != 0; }
    bool startCalled() const { return (m_state & kStarted) != 0; }
    bool markedForDestruction() const { return (m_state & kMarked) != 0; }

    // Components come from slabs kept per size (ComponentMemory.h): the components and transforms
    // made one after another lie one after another, so a pass over a type walks memory in order.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

protected:
    Component() = default;
    Component(const Component& other) : Object(), m_enabled(other.m_enabled) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class Transform;
    friend class detail::Lifecycle;
    friend class detail::TypeBuckets;
    friend class detail::UpdateGroups;
    friend struct detail::UpdatePass;
    friend class RoutineScheduler;

    enum : std::uint8_t {
        kAwoken = 1u << 0,
        kStarted = 1u << 1,
        kStartQueued = 1u << 2,
        kMarked = 1u << 3,
        kDestroying = 1u << 4,
    };

    // The bookkeeping of the world's lists first, then what an update pass reads: the flags and
    // the transform, last, in the cache line where the type's own first fields begin (a pass over
    // a type then reads one line of each component).
    std::uint32_t m_callbacks = callbacks::kAll;
    GameObject* m_gameObject = nullptr;
    std::uint64_t m_creationOrder = 0;
    std::uint32_t m_listIndex[3] = {0, 0, 0};   // its place in its update group's lists
    std::uint32_t m_updateGroup = 0xFFFFFFFFu;  // its type's update group (UpdateGroups)
    std::uint32_t m_storeIndex = 0;
    std::uint32_t m_bucket = 0xFFFFFFFFu;  // its type's group in the world (TypeBuckets)
    std::uint32_t m_bucketIndex = 0;
    int m_executionOrder = 0;
    detail::HostedRoutines m_routines;
    bool m_enabled = true;
    bool m_enableCalled = false;
    std::uint8_t m_state = 0;
    std::uint8_t m_inLists = 0;        // which update lists hold it
    Transform* m_transform = nullptr;  // the object's, cached for the frame's hot path
};

using Behaviour = Component;
using MonoBehaviour = Component;

}  // namespace engine

#include "engine/scene/GameObject.h"
