#pragma once
// A scene object named by a sequence asset. Assets cannot point into a scene, so a clip names
// the object ({"exposedName": "Panel"}) and each director maps that name to an object of its
// own scene (its bindings). Resolving gives the object as the type asked for: a component bound
// where an object is wanted gives its object, an object bound where a component is wanted gives
// that component of the object.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

class IExposedPropertyTable {
public:
    // The object bound to name, or nullptr.
    virtual Object* GetReferenceValue(std::string_view name) const = 0;

protected:
    ~IExposedPropertyTable() = default;
};

template <class T> struct ExposedReference {
    std::string exposedName;

    T* Resolve(const IExposedPropertyTable& table) const {
        if (exposedName.empty()) return nullptr;
        Object* bound = table.GetReferenceValue(exposedName);
        if (!bound) return nullptr;
        if (auto* exact = dynamic_cast<T*>(bound)) return exact;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto* component = dynamic_cast<Component*>(bound)) return component->gameObject();
        } else if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* go = dynamic_cast<GameObject*>(bound)) return go->GetComponent<T>();
        }
        return nullptr;
    }

    void VisitFields(FieldVisitor& v) { v("exposedName", exposedName); }
};

}  // namespace engine
