/*
 * Holds timed calls on components, by function or handler name, and fires those that have come
 * due. Schedule appends entries, the cancel functions only flag them dead, and Run sorts the due
 * ones and calls their targets. Run keeps indices into m_calls, so nothing may be erased while it
 * is going; m_dead counts the flagged entries until Compact removes them.
 */
#include "engine/scene/DelayedCalls.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/Messages.h"

namespace engine {

void DelayedCalls::Schedule(Component& target, std::string name, std::function<void()> fn, float delay, float rate) {
    std::shared_ptr<const std::function<void()>> shared;
    if (fn) shared = std::make_shared<const std::function<void()>>(std::move(fn));
    // At time 10.0 a delay of 0.5 gives a due time of 10.5.
    Call c{target.Id(),
           &target,
           std::move(name),
           std::move(shared),
           m_time.time + static_cast<double>(delay),
           rate,
           ++m_nextSeq,
           m_time.frameCount,
           true};
    m_calls.push_back(std::move(c));
}

void DelayedCalls::Cancel(const Component& target, std::string_view name) {
    for (Call& c : m_calls) {
        // A later component could reuse the address, so the id has to match too.
        if (c.live && c.key == &target && c.target == target.Id() && c.name == name) {
            c.live = false;
            ++m_dead;
        }
    }
}

void DelayedCalls::CancelAll(const Component& target) {
    for (Call& c : m_calls) {
        if (c.live && c.key == &target && c.target == target.Id()) {
            c.live = false;
            ++m_dead;
        }
    }
    // Erasing during a run would shift the entries that m_due points at by index.
    if (!m_running && m_dead > 0) Compact();
}

bool DelayedCalls::IsPending(const Component& target, std::string_view name) const {
    for (const Call& c : m_calls)
        if (c.live && c.key == &target && c.target == target.Id() && c.name == name) return true;
    return false;
}

bool DelayedCalls::IsPending(const Component& target) const {
    for (const Call& c : m_calls)
        if (c.live && c.key == &target && c.target == target.Id()) return true;
    return false;
}

std::size_t DelayedCalls::Count() const { return m_calls.size() - m_dead; }

void DelayedCalls::Compact() {
    m_calls.erase(std::remove_if(m_calls.begin(), m_calls.end(), [](const Call& c) { return !c.live; }), m_calls.end());
    m_dead = 0;
}

void DelayedCalls::Run() {
    if (m_calls.empty()) return;
    const std::int64_t frame = m_time.frameCount;
    const double now = m_time.time;
    m_due.clear();
    for (std::size_t i = 0; i < m_calls.size(); ++i) {
        const Call& c = m_calls[i];
        if (c.live && c.frame < frame && c.due <= now) m_due.push_back(i);
    }
    if (m_due.empty()) return;
    std::sort(m_due.begin(), m_due.end(), [this](std::size_t a, std::size_t b) {
        const Call& x = m_calls[a];
        const Call& y = m_calls[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    m_running = true;
    for (std::size_t index : m_due) {
        // Indices stay valid: calls scheduled meanwhile are appended, cancelled ones only flagged.
        if (!m_calls[index].live) continue;
        // Resolved by id, since the component behind the stored key may be gone; the key is only
        // compared, never followed.
        auto* target = static_cast<Component*>(Object::Resolve(m_calls[index].target));
        if (!target || target->markedForDestruction()) {
            m_calls[index].live = false;
            ++m_dead;
            continue;
        }
        // The entry changes before the call, so inside it a one-shot is no longer pending and
        // cancelling a repeating one holds. With due 1.0 and rate 0.25 at time 1.6, this frame
        // fires once and sets 1.25; later frames catch up one call at a time.
        const bool repeating = m_calls[index].rate >= 0.0f;
        if (repeating) {
            m_calls[index].due += static_cast<double>(m_calls[index].rate);
            m_calls[index].frame = frame;
        } else {
            m_calls[index].live = false;
            ++m_dead;
        }
        if (m_calls[index].fn) {
            std::shared_ptr<const std::function<void()>> fn = m_calls[index].fn;
            GuardedCall(*fn, target);
            continue;
        }
        const MessageHandler* handler = MessageRegistry::Find(*target, m_calls[index].name);
        if (!handler) {
            Log::Error("Trying to Invoke method: " + Demangle(typeid(*target).name()) + "." + m_calls[index].name +
                           " couldn't be called.",
                       target);
            // A one-shot was already counted dead above and must not be counted twice.
            if (m_calls[index].live) {
                m_calls[index].live = false;
                ++m_dead;
            }
            continue;
        }
        GuardedCall([&] { MessageRegistry::Call(*handler, *target, MessageArg{}); }, target);
    }
    m_running = false;
    // Of 10 entries, 4 dead ones are left in place and 5 trigger the erase.
    if (m_dead > 0 && m_dead * 2 >= m_calls.size()) Compact();
}

}  // namespace engine
