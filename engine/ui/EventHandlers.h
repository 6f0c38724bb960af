#pragma once
// The handler interfaces UI events are delivered through. A component implements the ones it
// wants next to Component:
//
//   class Knob : public engine::Component, public engine::IDragHandler { void OnDrag(PointerEventData&) override; };
//
// Pointer events go to the nearest object up the parents with a handler (see ExecuteEvents.h),
// enter and exit to each object between the one hit and the common parent of old and new.
#include "engine/ui/EventData.h"

namespace engine {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

#define ENGINE_UI_HANDLER(Interface, Method, Data)         \
    class Interface : public virtual IEventSystemHandler { \
    public:                                                \
        virtual void Method(Data& eventData) = 0;          \
    };

ENGINE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
ENGINE_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
ENGINE_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
ENGINE_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
ENGINE_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
ENGINE_UI_HANDLER(IPointerMoveHandler, OnPointerMove, PointerEventData)
ENGINE_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
ENGINE_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
ENGINE_UI_HANDLER(IDragHandler, OnDrag, PointerEventData)
ENGINE_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
ENGINE_UI_HANDLER(IDropHandler, OnDrop, PointerEventData)
ENGINE_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData)
ENGINE_UI_HANDLER(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)
ENGINE_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData)
ENGINE_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
ENGINE_UI_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
ENGINE_UI_HANDLER(ICancelHandler, OnCancel, BaseEventData)

#undef ENGINE_UI_HANDLER

}  // namespace engine
