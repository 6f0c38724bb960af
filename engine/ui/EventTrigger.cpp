/*
 * Names the UI event types for content and runs the callbacks bound to them. Each event handler of
 * the class passes its type to Execute, which invokes the matching entries of m_Delegates in list
 * order, while EntryFor finds or appends an entry for code that binds callbacks.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

std::span<const EnumName> EnumNames(EventTriggerType) {
    using T = EventTriggerType;
    // Static storage is needed because the returned span only points at the table.
    static constexpr EnumName names[] = {
        {"PointerEnter", T::PointerEnter},
        {"PointerExit", T::PointerExit},
        {"PointerDown", T::PointerDown},
        {"PointerUp", T::PointerUp},
        {"PointerClick", T::PointerClick},
        {"Drag", T::Drag},
        {"Drop", T::Drop},
        {"Scroll", T::Scroll},
        {"UpdateSelected", T::UpdateSelected},
        {"Select", T::Select},
        {"Deselect", T::Deselect},
        {"Move", T::Move},
        {"InitializePotentialDrag", T::InitializePotentialDrag},
        {"BeginDrag", T::BeginDrag},
        {"EndDrag", T::EndDrag},
        {"Submit", T::Submit},
        {"Cancel", T::Cancel},
    };
    return names;
}

void EventTrigger::Entry::VisitFields(FieldVisitor& v) {
    v("eventID", eventID);
    v("callback", *callback);
}

EventTrigger::TriggerEvent& EventTrigger::EntryFor(EventTriggerType type) {
    for (Entry& e : m_Delegates)
        if (e.eventID == type) return *e.callback;
    m_Delegates.emplace_back(type);
    return *m_Delegates.back().callback;
}

void EventTrigger::Execute(EventTriggerType type, BaseEventData& data) {
    // Entries may be added by a callback; walk by index over the ones there now.
    const std::size_t count = m_Delegates.size();
    // The second bound ends the walk early if a callback shrinks the list.
    for (std::size_t i = 0; i < count && i < m_Delegates.size(); ++i) {
        if (m_Delegates[i].eventID != type) continue;
        // The event is a separate heap object, so this pointer still holds when the callback
        // appends an entry and m_Delegates reallocates.
        TriggerEvent* callback = m_Delegates[i].callback.get();
        callback->Invoke(data);
    }
}

void EventTrigger::VisitFields(FieldVisitor& v) { v("m_Delegates", m_Delegates); }

}  // namespace engine
