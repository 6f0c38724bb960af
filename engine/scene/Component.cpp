/*
 * Forwards a component's calls to its object or to the services of that object's world: the
 * lifecycle, the routine scheduler and the delayed calls. The component itself keeps little state
 * here, so each method first checks that it is attached to an object. Detached, the queries return
 * an empty or false result and the actions do nothing, except that SetEnabled still stores the
 * flag and StartCoroutine logs an error.
 */
#include "engine/scene/Component.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/DelayedCalls.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/detail/ComponentMemory.h"
#include "engine/scene/detail/Lifecycle.h"

namespace engine {

void* Component::operator new(std::size_t size) { return detail::AllocateComponent(size); }
// Over-aligned types bypass the slabs and use the global heap; the matching delete below has to do
// the same.
void* Component::operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
// The virtual destructor makes size that of the real type, even when deleting through a Component
// pointer, so the block goes back under the size it was allocated with.
void Component::operator delete(void* p, std::size_t size) noexcept { detail::FreeComponent(p, size); }
void Component::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    ::operator delete(p, size, align);
}

Component::~Component() {
    // The derived part is already destroyed here, so an override can no longer be reached; this
    // only removes the component from the world's records.
    if (m_gameObject && m_gameObject->world()) m_gameObject->world()->lifecycle().Forget(*this);
}

const std::string& Component::name() const {
    // Static because the method returns a reference, which has to outlive the call.
    static const std::string kNone;
    return m_gameObject ? m_gameObject->name() : kNone;
}
void Component::SetName(std::string name) {
    if (m_gameObject) m_gameObject->SetName(std::move(name));
}
const std::string& Component::tag() const {
    static const std::string kNone;
    return m_gameObject ? m_gameObject->tag() : kNone;
}
void Component::SetTag(std::string tag) {
    if (m_gameObject) m_gameObject->SetTag(std::move(tag));
}
bool Component::CompareTag(std::string_view tag) const { return m_gameObject && m_gameObject->CompareTag(tag); }

void Component::SetEnabled(bool value) {
    if (!m_gameObject) {
        m_enabled = value;
        return;
    }
    // The flag is not written here when attached: the lifecycle gets the change, as it also has to
    // deliver OnEnable and OnDisable.
    m_gameObject->world()->lifecycle().SetEnabled(*this, value);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!m_gameObject) {
        Log::Error("StartCoroutine: the component is not on an object");
        // The default handle tells the caller that no routine was started.
        return {};
    }
    return m_gameObject->world()->routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (m_gameObject) m_gameObject->world()->routines().Stop(*this, handle);
}

void Component::StopAllCoroutines() {
    if (m_gameObject) m_gameObject->world()->routines().StopAll(*this);
}

bool Component::IsRunning(RoutineHandle handle) const {
    return m_gameObject && m_gameObject->world()->routines().IsRunning(*this, handle);
}

void Component::Invoke(std::string_view method, float delay) {
    if (!m_gameObject || markedForDestruction()) return;
    // The handler is looked up at the call, so a misspelt name is logged here and nothing is
    // scheduled.
    if (!MessageRegistry::Find(*this, method)) {
        Log::Error("Trying to Invoke method: " + Demangle(typeid(*this).name()) + "." + std::string(method) +
                       " couldn't be called.",
                   this);
        return;
    }
    // The empty function leaves the name to identify what to call, and a negative rate means a
    // single call.
    m_gameObject->world()->delayedCalls().Schedule(*this, std::string(method), {}, delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    if (!m_gameObject || markedForDestruction()) return;
    // Written as a negated test so that NaN is refused along with zero and negative rates.
    if (!(repeatRate > 0.00001f)) {
        Log::Error("Invoke repeat rate has to be larger than 0.00001F", this);
        return;
    }
    if (!MessageRegistry::Find(*this, method)) {
        Log::Error("Trying to Invoke method: " + Demangle(typeid(*this).name()) + "." + std::string(method) +
                       " couldn't be called.",
                   this);
        return;
    }
    m_gameObject->world()->delayedCalls().Schedule(*this, std::string(method), {}, delay, repeatRate);
}

void Component::InvokeCallback(std::string name, std::function<void()> fn, float delay, float repeatRate) {
    // An empty function is dropped without a log entry.
    if (!m_gameObject || markedForDestruction() || !fn) return;
    // Here a negative rate is valid and means once, so only 0 to 0.00001 is refused: -1 fires
    // once, 0 logs an error, 0.5 repeats. NaN fails both this test and the one below, and so also
    // fires once.
    if (repeatRate >= 0.0f && !(repeatRate > 0.00001f)) {
        Log::Error("Invoke repeat rate has to be larger than 0.00001F", this);
        return;
    }
    m_gameObject->world()->delayedCalls().Schedule(*this, std::move(name), std::move(fn), delay,
                                                   repeatRate >= 0.0f ? repeatRate : -1.0f);
}

// Cancelling does not check for marked destruction, unlike scheduling, so a component being torn
// down can still drop its calls.
void Component::CancelInvoke() {
    if (m_gameObject) m_gameObject->world()->delayedCalls().CancelAll(*this);
}
void Component::CancelInvoke(std::string_view method) {
    if (m_gameObject) m_gameObject->world()->delayedCalls().Cancel(*this, method);
}
bool Component::IsInvoking() const { return m_gameObject && m_gameObject->world()->delayedCalls().IsPending(*this); }
bool Component::IsInvoking(std::string_view method) const {
    return m_gameObject && m_gameObject->world()->delayedCalls().IsPending(*this, method);
}

// The message goes to the object rather than to this component alone. With no object it is dropped
// silently, even under RequireReceiver.
void Component::SendMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) const {
    if (m_gameObject) m_gameObject->SendMessage(method, arg, options);
}
void Component::SendMessageUpwards(std::string_view method, const MessageArg& arg, SendMessageOptions options) const {
    if (m_gameObject) m_gameObject->SendMessageUpwards(method, arg, options);
}
void Component::BroadcastMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) const {
    if (m_gameObject) m_gameObject->BroadcastMessage(method, arg, options);
}

}  // namespace engine
