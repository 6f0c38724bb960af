#pragma once
// Data assets with a file name for lookups, and authored lists of them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ResourceRequest.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Corvane {

// Where a load-on-demand asset is found: its editor identifier and its resource path.
struct LoadOnDemandInfo {
    std::string EditorGUID;
    std::string ResourcePath;
    void VisitFields(engine::FieldVisitor& v) {
        v("EditorGUID", EditorGUID);
        v("ResourcePath", ResourcePath);
    }
};

class ScriptableObjectExtended : public engine::ScriptableObject {
public:
    // One load-on-demand field: the stored info and the field (named) that receives the asset.
    struct LoadOnDemand {
        std::string fieldName;
        const LoadOnDemandInfo* info = nullptr;
        std::function<void(engine::Object*)> assign;  // nullptr clears
    };

    std::string FileName;
    void VisitFields(engine::FieldVisitor& v) { v("FileName", FileName); }

    // Loads the resource of every load-on-demand field (or only of the one whose receiving field
    // is fieldName) that has a resource path into its receiving field. With async the field stays
    // empty until the asset arrives in a later frame.
    void Load(std::string_view fieldName = {}, bool async = false);
    // Empties the receiving fields (all, or the one named), dropping loads still under way.
    void Unload(std::string_view fieldName = {});

    // The path unchanged when it holds no "Resources/"; otherwise the text after the first
    // "Resources/" up to its last "." (sub-folders kept, extension dropped; a "." before
    // "Resources/" drops nothing).
    static std::string AssetToResourcePath(std::string_view path);

protected:
    // The asset's load-on-demand table; a type with such fields lists them here.
    virtual std::vector<LoadOnDemand> LoadOnDemandFields() { return {}; }
    template <class T>
    static LoadOnDemand OnDemand(std::string fieldName, const LoadOnDemandInfo& info, engine::Handle<T>& field) {
        return {std::move(fieldName), &info,
                [&field](engine::Object* o) { field = engine::Handle<T>(dynamic_cast<T*>(o)); }};
    }

private:
    struct Pending {
        std::string fieldName;
        std::shared_ptr<engine::ResourceRequest> request;
        engine::Subscription done;
    };
    std::vector<Pending> m_pending;
};

template <class T> class ScriptableObjectList : public ScriptableObjectExtended {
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
