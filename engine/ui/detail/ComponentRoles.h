#pragma once
// The UI interfaces a component implements, found without a dynamic_cast per query.
//
// For a given most-derived type the distance from its Component base to each interface base is
// fixed, so one dynamic_cast per type and interface (the first time a component of that type is
// asked about) gives every later answer as an offset. This is a table of types, like the type
// registries: it never holds an object.
#include <cstddef>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine {
class UIBehaviour;
class ILayoutElement;
class ILayoutController;
class ILayoutSelfController;
class ILayoutGroup;
class ILayoutIgnorer;
class IMeshModifier;
class RectTransform;
}  // namespace engine

namespace engine::detail {

enum class UIInterface : int {
    Behaviour,
    LayoutElement,
    LayoutController,
    LayoutSelfController,
    LayoutGroup,
    LayoutIgnorer,
    MeshModifier,
    RectTransform,
    Count,
};

// Offset of the interface from the component, or -1 when its type does not implement it.
std::ptrdiff_t InterfaceOffset(const Component& c, UIInterface which);

template <class I> constexpr UIInterface InterfaceOf();
template <> constexpr UIInterface InterfaceOf<UIBehaviour>() { return UIInterface::Behaviour; }
template <> constexpr UIInterface InterfaceOf<ILayoutElement>() { return UIInterface::LayoutElement; }
template <> constexpr UIInterface InterfaceOf<ILayoutController>() { return UIInterface::LayoutController; }
template <> constexpr UIInterface InterfaceOf<ILayoutSelfController>() { return UIInterface::LayoutSelfController; }
template <> constexpr UIInterface InterfaceOf<ILayoutGroup>() { return UIInterface::LayoutGroup; }
template <> constexpr UIInterface InterfaceOf<ILayoutIgnorer>() { return UIInterface::LayoutIgnorer; }
template <> constexpr UIInterface InterfaceOf<IMeshModifier>() { return UIInterface::MeshModifier; }
template <> constexpr UIInterface InterfaceOf<RectTransform>() { return UIInterface::RectTransform; }

// c as I, or nullptr (c may be null).
template <class I> I* As(Component* c) {
    if (!c) return nullptr;
    const std::ptrdiff_t offset = InterfaceOffset(*c, InterfaceOf<I>());
    return offset < 0 ? nullptr : reinterpret_cast<I*>(reinterpret_cast<char*>(c) + offset);
}

}  // namespace engine::detail
