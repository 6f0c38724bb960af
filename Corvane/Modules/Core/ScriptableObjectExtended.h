#pragma once
// Data assets with a file name for lookups, and authored lists of them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Object.h"

namespace Corvane {

class ScriptableObjectExtended : public engine::ScriptableObject {
public:
    std::string FileName;
    void VisitFields(engine::FieldVisitor& v) { v("FileName", FileName); }

    // The path unchanged when it holds no "Resources/"; otherwise the text after the first
    // "Resources/" up to its last "." (sub-folders kept, extension dropped; a "." before
    // "Resources/" drops nothing).
    static std::string AssetToResourcePath(std::string_view path);
};

template <class T>
class ScriptableObjectList : public ScriptableObjectExtended {
    static_assert(std::is_base_of_v<ScriptableObjectExtended, T>, "lists hold ScriptableObjectExtended assets");

public:
    const std::vector<engine::Handle<T>>& ObjectList() const { return m_ObjectList; }
    // The first live element with that FileName, or nullptr.
    T* GetObjectByName(std::string_view name) const {
        for (const engine::Handle<T>& h : m_ObjectList)
            if (T* item = h.Get(); item && item->FileName == name) return item;
        return nullptr;
    }
    // Each concrete list says its order.
    virtual std::vector<T*> GetOrderedObjectList() const = 0;

    void VisitFields(engine::FieldVisitor& v) {
        ScriptableObjectExtended::VisitFields(v);
        v("m_ObjectList", m_ObjectList);
    }

    std::vector<engine::Handle<T>> m_ObjectList;
};

}  // namespace Corvane
