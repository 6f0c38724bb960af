#pragma once
// Events that content can bind: a button's click, a slider's change, any serializable event.
//
// The persistent calls come from content ({"target": {"$ref": ...}, "method": "Name",
// "argument": 3}) and run first, in list order, through the named-handler dispatch; then the
// listeners added in code run. Copying an event (Instantiate) copies its persistent calls, with
// targets inside the copied tree pointing to the copies, but never its code listeners.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Json.h"
#include "engine/core/Event.h"

namespace engine {

struct PersistentCall {
    Handle<Object> target;  // a GameObject or one of its components
    std::string method;
    Json argument;  // null: the event's own argument when it has one of bool/int/float/string

    void VisitFields(FieldVisitor& v) {
        v("target", target);
        v("method", method);
        v("argument", argument);
    }
};

class PersistentEventBase {
public:
    // Delivers one call to its target: true when a handler of that name took it. The default
    // goes through MessageRegistry (the target, or the first component of a target object
    // that has the handler); tests may install another.
    using Dispatcher = bool (*)(Object* target, std::string_view method, const Json& argument);
    static void SetDispatcher(Dispatcher dispatcher);

    std::vector<PersistentCall>& persistentCalls() { return m_calls; }
    const std::vector<PersistentCall>& persistentCalls() const { return m_calls; }
    int GetPersistentEventCount() const { return static_cast<int>(m_calls.size()); }

    void VisitFields(FieldVisitor& v) { v("calls", m_calls); }

protected:
    // Runs the persistent calls with dynamic as the argument of calls that have none. A call
    // whose target is gone, or that no handler takes, is logged and skipped.
    void InvokePersistent(const Json& dynamic) const;

    std::vector<PersistentCall> m_calls;
};

template <class... Args> class PersistentEvent : public PersistentEventBase {
public:
    PersistentEvent() = default;
    PersistentEvent(const PersistentEvent& other) : PersistentEventBase(other) {}
    PersistentEvent& operator=(const PersistentEvent& other) {
        m_calls = other.m_calls;
        return *this;
    }

    std::uint64_t AddListener(typename Event<Args...>::Function fn, const Object* owner = nullptr) {
        return m_listeners.AddFunction(std::move(fn), owner);
    }
    void RemoveListener(std::uint64_t token) { m_listeners.RemoveFunction(token); }
    void RemoveAllListeners() { m_listeners.Clear(); }
    Event<Args...>& listeners() { return m_listeners; }

    void Invoke(Args... args) const {
        InvokePersistent(DynamicArgument(args...));
        m_listeners.Invoke(args...);
    }

private:
    static Json DynamicArgument() { return nullptr; }
    template <class A> static Json DynamicArgument(const A& a) {
        using D = std::decay_t<A>;
        if constexpr (std::is_arithmetic_v<D> || std::is_convertible_v<D, std::string_view>)
            return Json(a);
        else
            return nullptr;
    }
    template <class A, class B, class... Rest> static Json DynamicArgument(const A&, const B&, const Rest&...) {
        return nullptr;
    }

    Event<Args...> m_listeners;
};

template <class... Args> struct CustomFieldOps<PersistentEvent<Args...>> {
    static constexpr FieldOps ops = [] {
        FieldOps o;
        o.kind = FieldKind::Event;
        o.typeName = [] { return std::string_view("PersistentEvent"); };
        o.assign = &detail::AssignField<PersistentEvent<Args...>>;
        o.visitRecord = [](void* p, FieldVisitor& v) { static_cast<PersistentEventBase*>(p)->VisitFields(v); };
        o.event = [](void* p) { return static_cast<PersistentEventBase*>(static_cast<PersistentEvent<Args...>*>(p)); };
        return o;
    }();
};

}  // namespace engine
