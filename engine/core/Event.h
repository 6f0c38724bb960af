#pragma once
// Multicast events.
//
// - A call runs a snapshot of the handler list: adding or removing during a call changes only
//   later calls. Handlers run in order of addition; a call with no handler does nothing.
// - Adding the same handler twice calls it twice; Remove drops the last match, or nothing.
// - Handlers bound to an Object (member functions of a component, or a function with an owner)
//   are skipped and dropped once that object is gone, so a static event never calls into freed
//   memory.
// - Exceptions are not caught here: one escaping a handler ends that call and travels to the
//   caller (the engine's callback dispatch logs it and goes on).
// - Copying an event gives an empty one: handlers belong to the instance that was subscribed.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {

// Identity of a handler, so that Remove can find what Add stored.
struct HandlerKey {
    const void* object = nullptr;
    std::array<unsigned char, 16> method{};
    std::uint64_t token = 0;  // for anonymous handlers: the id Add returned
    friend bool operator==(const HandlerKey&, const HandlerKey&) = default;
};

template <class M> HandlerKey MakeKey(const void* object, M method) {
    static_assert(sizeof(M) <= 16, "member pointer too large for a handler key");
    HandlerKey k;
    k.object = object;
    std::memcpy(k.method.data(), &method, sizeof(M));
    return k;
}

std::uint64_t NextHandlerToken();

}  // namespace detail

// Removes its handler when it goes out of scope (or on Reset). Safe if the event is gone first.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> state, void (*remove)(void*, std::uint64_t), std::uint64_t token)
        : m_state(std::move(state)), m_remove(remove), m_token(token) {}
    Subscription(Subscription&& o) noexcept { *this = std::move(o); }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            m_state = std::move(o.m_state);
            m_remove = o.m_remove;
            m_token = o.m_token;
            o.m_remove = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (m_remove) {
            if (auto s = m_state.lock()) m_remove(s.get(), m_token);
        }
        m_remove = nullptr;
        m_state.reset();
    }
    bool Active() const { return m_remove && !m_state.expired(); }

private:
    std::weak_ptr<void> m_state;
    void (*m_remove)(void*, std::uint64_t) = nullptr;
    std::uint64_t m_token = 0;
};

template <class... Args> class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) = delete;
    Event& operator=(Event&&) = delete;

    // A member function of an object; scoped to it when C derives from Object.
    template <class C> void Add(C* object, void (C::*method)(Args...)) {
        Push(Entry{detail::MakeKey(object, method), [object, method](Args... a) { (object->*method)(a...); },
                   OwnerOf(object)});
    }
    template <class C> void Remove(C* object, void (C::*method)(Args...)) {
        RemoveKey(detail::MakeKey(object, method));
    }

    // A free or static function.
    void Add(void (*fn)(Args...)) { Push(Entry{detail::MakeKey(nullptr, fn), fn, {}}); }
    void Remove(void (*fn)(Args...)) { RemoveKey(detail::MakeKey(nullptr, fn)); }

    // Any callable; returns a token for Remove(token). With an owner, dropped when it is gone.
    std::uint64_t AddFunction(Function fn, const Object* owner = nullptr) {
        detail::HandlerKey k;
        k.token = detail::NextHandlerToken();
        Push(Entry{k, std::move(fn), owner ? owner->Id() : ObjectId{}});
        return k.token;
    }
    void RemoveFunction(std::uint64_t token) {
        detail::HandlerKey k;
        k.token = token;
        RemoveKey(k);
    }

    // Any callable, removed when the returned subscription ends.
    [[nodiscard]] Subscription Subscribe(Function fn, const Object* owner = nullptr) {
        const std::uint64_t token = AddFunction(std::move(fn), owner);
        return Subscription(std::weak_ptr<void>(m_state), &RemoveThunk, token);
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = m_state->list;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) {
            if (e.owner && !IsAlive(e.owner)) continue;
            e.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    // Live handlers (those whose owner is gone do not count).
    std::size_t Count() const {
        std::size_t n = 0;
        if (m_state->list)
            for (const Entry& e : *m_state->list) n += !e.owner || IsAlive(e.owner);
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() { m_state->list.reset(); }

private:
    struct Entry {
        detail::HandlerKey key;
        Function fn;
        ObjectId owner;
    };
    using List = std::vector<Entry>;
    struct State {
        std::shared_ptr<const List> list;
    };

    template <class C> static ObjectId OwnerOf(C* object) {
        if constexpr (std::is_base_of_v<Object, C>) {
            return object ? static_cast<const Object*>(object)->Id() : ObjectId{};
        } else {
            return {};
        }
    }

    void Push(Entry e) {
        auto next = std::make_shared<List>();
        if (m_state->list) {
            next->reserve(m_state->list->size() + 1);
            for (const Entry& old : *m_state->list)
                if (!old.owner || IsAlive(old.owner)) next->push_back(old);
        }
        next->push_back(std::move(e));
        m_state->list = std::move(next);
    }

    void RemoveKey(const detail::HandlerKey& key) { RemoveFrom(*m_state, key); }

    static void RemoveFrom(State& state, const detail::HandlerKey& key) {
        const auto& cur = state.list;
        if (!cur) return;
        for (std::size_t i = cur->size(); i-- > 0;) {
            if ((*cur)[i].key == key) {
                auto next = std::make_shared<List>(*cur);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                state.list = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }

    static void RemoveThunk(void* state, std::uint64_t token) {
        detail::HandlerKey k;
        k.token = token;
        RemoveFrom(*static_cast<State*>(state), k);
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace engine
