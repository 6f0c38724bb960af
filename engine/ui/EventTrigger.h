#pragma once
// Receives every UI event on its object and calls the entries bound to that event type, with the
// event data. Content lists them as m_Delegates:
//
//   {"type": "EventTrigger", "m_Delegates": [{"eventID": "PointerClick",
//       "callback": {"calls": [{"target": {"$ref": ""}, "method": "OnTapped"}]}}]}
//
// A subclass may override any one handler (OnPointerClick, OnDrag, ...) instead; the default of
// each runs the entries of its type in list order.
#include <memory>
#include <span>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/assets/PersistentEvent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class FieldVisitor;

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

std::span<const EnumName> EnumNames(EventTriggerType);

class EventTrigger : public UIBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
public:
    using TriggerEvent = PersistentEvent<BaseEventData&>;

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::unique_ptr<TriggerEvent> callback = std::make_unique<TriggerEvent>();

        Entry() = default;
        explicit Entry(EventTriggerType id) : eventID(id) {}
        // A copy has the persistent calls only (listeners belong to the original).
        Entry(const Entry& o) : eventID(o.eventID), callback(std::make_unique<TriggerEvent>(*o.callback)) {}
        Entry& operator=(const Entry& o) {
            eventID = o.eventID;
            callback = std::make_unique<TriggerEvent>(*o.callback);
            return *this;
        }
        Entry(Entry&&) noexcept = default;
        Entry& operator=(Entry&&) noexcept = default;
        void VisitFields(FieldVisitor& v);
    };

    std::vector<Entry>& triggers() { return m_Delegates; }
    // The first entry of that type, made when missing.
    TriggerEvent& EntryFor(EventTriggerType type);

    void OnPointerEnter(PointerEventData& d) override { Execute(EventTriggerType::PointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Execute(EventTriggerType::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Execute(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Execute(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Execute(EventTriggerType::PointerClick, d); }
    void OnInitializePotentialDrag(PointerEventData& d) override {
        Execute(EventTriggerType::InitializePotentialDrag, d);
    }
    void OnBeginDrag(PointerEventData& d) override { Execute(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Execute(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Execute(EventTriggerType::EndDrag, d); }
    void OnDrop(PointerEventData& d) override { Execute(EventTriggerType::Drop, d); }
    void OnScroll(PointerEventData& d) override { Execute(EventTriggerType::Scroll, d); }
    void OnUpdateSelected(BaseEventData& d) override { Execute(EventTriggerType::UpdateSelected, d); }
    void OnSelect(BaseEventData& d) override { Execute(EventTriggerType::Select, d); }
    void OnDeselect(BaseEventData& d) override { Execute(EventTriggerType::Deselect, d); }
    void OnSubmit(BaseEventData& d) override { Execute(EventTriggerType::Submit, d); }
    void OnCancel(BaseEventData& d) override { Execute(EventTriggerType::Cancel, d); }

    void VisitFields(FieldVisitor& v);

    std::vector<Entry> m_Delegates;

protected:
    void Execute(EventTriggerType type, BaseEventData& data);
};

}  // namespace engine
