#pragma once
// The language-change event: handlers may be added and removed from any thread (a lock guards
// the list); a raise calls the handlers on the raising thread, in order of addition, each
// handler whose owner object is gone skipped.
#include <cstdint>
#include <functional>
#include <mutex>

#include "engine/core/Event.h"

namespace Corvane {

template <class Language> class LanguageChangedEvent {
public:
    using Function = std::function<void(Language)>;

    // Removes its handler when it ends.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(LanguageChangedEvent* event, std::uint64_t token) : m_event(event), m_token(token) {}
        Subscription(Subscription&& o) noexcept { *this = std::move(o); }
        Subscription& operator=(Subscription&& o) noexcept {
            if (this != &o) {
                Reset();
                m_event = o.m_event;
                m_token = o.m_token;
                o.m_event = nullptr;
            }
            return *this;
        }
        ~Subscription() { Reset(); }
        void Reset() {
            if (m_event) m_event->RemoveFunction(m_token);
            m_event = nullptr;
        }
        bool Active() const { return m_event != nullptr; }

    private:
        LanguageChangedEvent* m_event = nullptr;
        std::uint64_t m_token = 0;
    };

    std::uint64_t AddFunction(Function fn, const engine::Object* owner = nullptr) {
        std::lock_guard lock(m_mutex);
        return m_event.AddFunction(std::move(fn), owner);
    }
    void RemoveFunction(std::uint64_t token) {
        std::lock_guard lock(m_mutex);
        m_event.RemoveFunction(token);
    }
    [[nodiscard]] Subscription Subscribe(Function fn, const engine::Object* owner = nullptr) {
        return Subscription(this, AddFunction(std::move(fn), owner));
    }
    void Invoke(Language language) const {
        std::lock_guard lock(m_mutex);  // recursive: a handler may subscribe or unsubscribe
        m_event.Invoke(language);
    }
    std::size_t Count() const {
        std::lock_guard lock(m_mutex);
        return m_event.Count();
    }

private:
    mutable std::recursive_mutex m_mutex;
    engine::Event<Language> m_event;
};

}  // namespace Corvane
