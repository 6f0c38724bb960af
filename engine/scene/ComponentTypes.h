#pragma once
// What the scene layer knows of each component type: which callbacks it overrides (so the frame
// skips the others), its static execution order, the components it requires, how to copy it and
// how to make a fresh one. A record is made on the first AddComponent<T>() or by Register<T>();
// components made without a known static type (from a TypeRegistry factory) get every callback
// and a copy through their factory.
//
// Registration for by-name creation (content loading), in a fixed order at start-up:
//   ComponentTypes::Register<Spinner>("Game.Spinner", CORVANE_MODULE);
// registers the type with TypeRegistry too (its executionOrder taken from kExecutionOrder).
// The content layer replaces copy hooks with field-list copies through SetCloner.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/CloneContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/detail/UpdatePass.h"

namespace engine {

using ComponentCloner = std::function<std::unique_ptr<Component>(const Component& source, CloneContext& context)>;

struct ComponentTraits {
    std::type_index type;
    std::uint32_t callbacks = callbacks::kAll;
    bool hasStaticOrder = false;
    int staticOrder = 0;
    void (*addRequired)(GameObject&) = nullptr;
    std::unique_ptr<Component> (*make)() = nullptr;
    ComponentCloner cloner;
    // The type's TypeRegistry record once one was found (records never move), so making a
    // component does not look it up again.
    mutable const TypeInfo* registered = nullptr;
    // The FixedUpdate, Update and LateUpdate passes over components of exactly this type (null
    // where the type does not override the callback or its static type is unknown).
    detail::UpdatePassFn passes[3] = {nullptr, nullptr, nullptr};
    // How many types the TypeRegistry held when it was last found not to hold this one: most
    // component types are never registered (a transform), and asking again costs a hash of the
    // type's name per component made.
    mutable std::size_t unregisteredAmong = static_cast<std::size_t>(-1);
};

namespace detail {

template <class T>
concept HasStaticExecutionOrder = requires {
    { T::kExecutionOrder } -> std::convertible_to<int>;
};

template <class T> struct RequiredOf { using type = RequireComponents<>; };
template <class T>
requires requires { typename T::RequiredComponents; }
struct RequiredOf<T> {
    using type = typename T::RequiredComponents;
};

// True when T (or a base between it and Component) overrides the callback; an override that is
// not public cannot be named from here and counts as overridden.
#define ENGINE_SCENE_OVERRIDES(NAME, ...)                                                 \
    template <class T> constexpr bool Overrides_##NAME() {                                \
        if constexpr (requires { &T::NAME; }) {                                           \
            return !std::is_same_v<decltype(&T::NAME), void (Component::*)(__VA_ARGS__)>; \
        } else {                                                                          \
            return true;                                                                  \
        }                                                                                 \
    }
ENGINE_SCENE_OVERRIDES(Update)
ENGINE_SCENE_OVERRIDES(FixedUpdate)
ENGINE_SCENE_OVERRIDES(LateUpdate)
ENGINE_SCENE_OVERRIDES(OnTriggerEnter, Collider&)
ENGINE_SCENE_OVERRIDES(OnTriggerStay, Collider&)
ENGINE_SCENE_OVERRIDES(OnTriggerExit, Collider&)
ENGINE_SCENE_OVERRIDES(OnCollisionEnter, Collision&)
ENGINE_SCENE_OVERRIDES(OnCollisionStay, Collision&)
ENGINE_SCENE_OVERRIDES(OnCollisionExit, Collision&)
ENGINE_SCENE_OVERRIDES(OnTriggerEnter2D, Collider2D&)
ENGINE_SCENE_OVERRIDES(OnTriggerStay2D, Collider2D&)
ENGINE_SCENE_OVERRIDES(OnTriggerExit2D, Collider2D&)
ENGINE_SCENE_OVERRIDES(OnCollisionEnter2D, Collision2D&)
ENGINE_SCENE_OVERRIDES(OnCollisionStay2D, Collision2D&)
ENGINE_SCENE_OVERRIDES(OnCollisionExit2D, Collision2D&)
ENGINE_SCENE_OVERRIDES(OnRenderImage, RenderTexture*, RenderTexture*)
ENGINE_SCENE_OVERRIDES(OnBecameVisible)
ENGINE_SCENE_OVERRIDES(OnBecameInvisible)
ENGINE_SCENE_OVERRIDES(OnTransformParentChanged)
ENGINE_SCENE_OVERRIDES(OnTransformChildrenChanged)
#undef ENGINE_SCENE_OVERRIDES

template <class T> constexpr std::uint32_t CallbackMaskOf() {
    std::uint32_t m = 0;
    if (Overrides_Update<T>()) m |= callbacks::kUpdate;
    if (Overrides_FixedUpdate<T>()) m |= callbacks::kFixedUpdate;
    if (Overrides_LateUpdate<T>()) m |= callbacks::kLateUpdate;
    if (Overrides_OnTriggerEnter<T>() || Overrides_OnTriggerStay<T>() || Overrides_OnTriggerExit<T>())
        m |= callbacks::kTrigger;
    if (Overrides_OnCollisionEnter<T>() || Overrides_OnCollisionStay<T>() || Overrides_OnCollisionExit<T>())
        m |= callbacks::kCollision;
    if (Overrides_OnTriggerEnter2D<T>() || Overrides_OnTriggerStay2D<T>() || Overrides_OnTriggerExit2D<T>())
        m |= callbacks::kTrigger2D;
    if (Overrides_OnCollisionEnter2D<T>() || Overrides_OnCollisionStay2D<T>() || Overrides_OnCollisionExit2D<T>())
        m |= callbacks::kCollision2D;
    if (Overrides_OnRenderImage<T>()) m |= callbacks::kRenderImage;
    if (Overrides_OnBecameVisible<T>() || Overrides_OnBecameInvisible<T>()) m |= callbacks::kVisibility;
    if (Overrides_OnTransformParentChanged<T>() || Overrides_OnTransformChildrenChanged<T>())
        m |= callbacks::kHierarchy;
    return m;
}

template <class... R> void AddRequired(GameObject& go, RequireComponents<R...>*);

}  // namespace detail

class ComponentTypes {
public:
    // The record of T, made on first use.
    template <class T> static const ComponentTraits& Of() {
        static_assert(std::is_base_of_v<Component, T>, "component types derive from engine::Component");
        static const ComponentTraits& traits = Add(MakeTraits<T>());
        return traits;
    }
    static const ComponentTraits* Find(std::type_index type);
    // Replaces the copy hook of a type (made if absent).
    static void SetCloner(std::type_index type, ComponentCloner cloner);

    // Registers T for creation by name, in TypeRegistry and here.
    template <class T> static TypeInfo& Register(std::string fullName, std::string module) {
        Of<T>();
        TypeInfo& info = TypeRegistry::Register<T>(std::move(fullName), std::move(module));
        if constexpr (detail::HasStaticExecutionOrder<T>) info.executionOrder = T::kExecutionOrder;
        return info;
    }

    // Execution order of a component of this dynamic type: its TypeRegistry record when there is
    // one, else its static kExecutionOrder, else 0.
    static int ExecutionOrder(std::type_index type, const ComponentTraits* traits);

    // Copies one component through its type's hook (default: copy construction, else a fresh
    // instance, else nothing).
    static std::unique_ptr<Component> Clone(const Component& source, CloneContext& context);

private:
    template <class T> static ComponentTraits MakeTraits() {
        ComponentTraits t{std::type_index(typeid(T)), callbacks::kAll, false, 0, nullptr, nullptr, {}, nullptr};
        t.callbacks = detail::CallbackMaskOf<T>();
        if constexpr (detail::HasStaticExecutionOrder<T>) {
            t.hasStaticOrder = true;
            t.staticOrder = T::kExecutionOrder;
        }
        if constexpr (!std::is_abstract_v<T>) {
            using P = detail::UpdatePass;
            if (t.callbacks & callbacks::kFixedUpdate) t.passes[P::kFixed] = &P::Run<T, P::kFixed>;
            if (t.callbacks & callbacks::kUpdate) t.passes[P::kUpdate] = &P::Run<T, P::kUpdate>;
            if (t.callbacks & callbacks::kLateUpdate) t.passes[P::kLate] = &P::Run<T, P::kLate>;
        }
        using Req = typename detail::RequiredOf<T>::type;
        t.addRequired = [](GameObject& go) { detail::AddRequired(go, static_cast<Req*>(nullptr)); };
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            t.make = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            t.cloner = [](const Component& source, CloneContext&) {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(source)));
            };
        }
        return t;
    }
    static const ComponentTraits& Add(ComponentTraits traits);
};

namespace detail {
template <class T> struct ComponentTypeOf {
    static const ComponentTraits& Get() { return ComponentTypes::Of<T>(); }
};
}  // namespace detail

}  // namespace engine
