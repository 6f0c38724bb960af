#pragma once
// Delivering any UI event to objects, by hand or from a replay:
//
//   PointerEventData data(EventSystem::current());
//   ExecuteEvents::Execute(button, data, ExecuteEvents::pointerClickHandler);      // that object
//   ExecuteEvents::ExecuteHierarchy(child, data, ExecuteEvents::pointerDownHandler); // first up the parents
//
// Execute calls every enabled component of an active object that implements the handler, in
// component order, and says whether there was one. An exception escaping a handler is logged
// and the others still run. A handler given the wrong kind of event data is an error in the log.
#include <typeinfo>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

template <class H> using EventFunction = void (*)(H& handler, BaseEventData& data);

namespace ExecuteEvents {

template <class D> D& ValidateEventData(BaseEventData& data) {
    if (auto* d = dynamic_cast<D*>(&data)) return *d;
    throw std::bad_cast();
}

inline constexpr EventFunction<IPointerEnterHandler> pointerEnterHandler =
    [](IPointerEnterHandler& h, BaseEventData& d) { h.OnPointerEnter(ValidateEventData<PointerEventData>(d)); };
inline constexpr EventFunction<IPointerExitHandler> pointerExitHandler = [](IPointerExitHandler& h, BaseEventData& d) {
    h.OnPointerExit(ValidateEventData<PointerEventData>(d));
};
inline constexpr EventFunction<IPointerDownHandler> pointerDownHandler = [](IPointerDownHandler& h, BaseEventData& d) {
    h.OnPointerDown(ValidateEventData<PointerEventData>(d));
};
inline constexpr EventFunction<IPointerUpHandler> pointerUpHandler = [](IPointerUpHandler& h, BaseEventData& d) {
    h.OnPointerUp(ValidateEventData<PointerEventData>(d));
};
inline constexpr EventFunction<IPointerClickHandler> pointerClickHandler =
    [](IPointerClickHandler& h, BaseEventData& d) { h.OnPointerClick(ValidateEventData<PointerEventData>(d)); };
inline constexpr EventFunction<IPointerMoveHandler> pointerMoveHandler = [](IPointerMoveHandler& h, BaseEventData& d) {
    h.OnPointerMove(ValidateEventData<PointerEventData>(d));
};
inline constexpr EventFunction<IInitializePotentialDragHandler> initializePotentialDrag =
    [](IInitializePotentialDragHandler& h, BaseEventData& d) {
        h.OnInitializePotentialDrag(ValidateEventData<PointerEventData>(d));
    };
inline constexpr EventFunction<IBeginDragHandler> beginDragHandler = [](IBeginDragHandler& h, BaseEventData& d) {
    h.OnBeginDrag(ValidateEventData<PointerEventData>(d));
};
inline constexpr EventFunction<IDragHandler> dragHandler = [](IDragHandler& h, BaseEventData& d) {
    h.OnDrag(ValidateEventData<PointerEventData>(d));
};
inline constexpr EventFunction<IEndDragHandler> endDragHandler = [](IEndDragHandler& h, BaseEventData& d) {
    h.OnEndDrag(ValidateEventData<PointerEventData>(d));
};
inline constexpr EventFunction<IDropHandler> dropHandler = [](IDropHandler& h, BaseEventData& d) {
    h.OnDrop(ValidateEventData<PointerEventData>(d));
};
inline constexpr EventFunction<IScrollHandler> scrollHandler = [](IScrollHandler& h, BaseEventData& d) {
    h.OnScroll(ValidateEventData<PointerEventData>(d));
};
inline constexpr EventFunction<IUpdateSelectedHandler> updateSelectedHandler =
    [](IUpdateSelectedHandler& h, BaseEventData& d) { h.OnUpdateSelected(d); };
inline constexpr EventFunction<ISelectHandler> selectHandler = [](ISelectHandler& h, BaseEventData& d) {
    h.OnSelect(d);
};
inline constexpr EventFunction<IDeselectHandler> deselectHandler = [](IDeselectHandler& h, BaseEventData& d) {
    h.OnDeselect(d);
};
inline constexpr EventFunction<ISubmitHandler> submitHandler = [](ISubmitHandler& h, BaseEventData& d) {
    h.OnSubmit(d);
};
inline constexpr EventFunction<ICancelHandler> cancelHandler = [](ICancelHandler& h, BaseEventData& d) {
    h.OnCancel(d);
};

// The enabled handlers of type H on go (nothing for an inactive object).
template <class H> std::vector<Handle<Component>> HandlersOn(const GameObject& go) {
    std::vector<Handle<Component>> out;
    if (!go.activeInHierarchy()) return out;
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.componentAt(i);
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) out.emplace_back(c);
    }
    return out;
}

template <class H> bool CanHandleEvent(const GameObject* go) { return go && !HandlersOn<H>(*go).empty(); }

template <class H> bool Execute(GameObject* target, BaseEventData& data, EventFunction<H> fn) {
    if (!target) return false;
    const std::vector<Handle<Component>> handlers = HandlersOn<H>(*target);
    for (const Handle<Component>& h : handlers) {
        Component* c = h.Get();
        if (!c) continue;
        H* handler = dynamic_cast<H*>(c);
        GuardedCall([&] { fn(*handler, data); }, c);
    }
    return !handlers.empty();
}

// The first object at or above root with a handler of type H, or nullptr.
template <class H> GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* go = root; go; go = go->parentObject())
        if (CanHandleEvent<H>(go)) return go;
    return nullptr;
}

// Delivers to the first object at or above root with a handler; returns it, or nullptr.
template <class H> GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data, EventFunction<H> fn) {
    GameObject* target = GetEventHandler<H>(root);
    if (!target) return nullptr;
    Execute(target, data, fn);
    return target;
}

}  // namespace ExecuteEvents
}  // namespace engine
