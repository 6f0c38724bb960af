#pragma once
// The content folder as assets: resources by path, assets by content path, one cached object
// per file.
//
// A resource path is a file path below any Resources/ folder of the content root, without its
// extension: <root>/Levels/Resources/Tables/Waves.json is "Tables/Waves". Load gives one cached
// object per path, nullptr when there is none; Load<T> raises InvalidCastError when the object
// at the path is not a T; LoadAll(folder) returns everything at or below folder ("" for all) in
// ordinal path order, LoadAll<T> only the T ones. LoadAsync completes in the next Step (the
// frame loop calls Step once per frame). A file that fails to load gives no object and its
// error (file, object, field) is logged once.
//
// Assets by content path serve {"$asset": "path"} references: "Prefabs/Piece.json" (an
// "Assets/" prefix is accepted), a name registered with AssetTypes::RegisterNamed, a path
// without extension that names one file of its folder, or a resource path. Paths that leave the
// content root ("..", absolute paths) are refused.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/InvalidCastError.h"
#include "engine/assets/JsonFields.h"
#include "engine/assets/ResourceRequest.h"
#include "engine/core/TypeName.h"

namespace engine {

class AssetDatabase final : public ReferenceResolver, public ReferenceNamer {
public:
    // Default: the application's content root.
    explicit AssetDatabase(std::string contentRoot = {});
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    const std::string& contentRoot() const { return m_root; }
    // Every resource path, in ordinal order (a path held by two files appears once).
    std::vector<std::string> ResourcePaths();
    // Scans the content root again (files added since); cached objects stay.
    void Refresh();

    Object* Load(std::string_view path);
    template <class T> T* Load(std::string_view path) {
        Object* o = Load(path);
        if (!o) return nullptr;
        if (auto* t = dynamic_cast<T*>(o)) return t;
        throw InvalidCastError("Resources.Load(\"" + std::string(path) + "\"): the asset is a " +
                               Demangle(typeid(*o).name()) + ", not a " + TypeNameOf<T>());
    }
    std::vector<Object*> LoadAll(std::string_view folder);
    template <class T> std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (Object* o : LoadAll(folder))
            if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
        return out;
    }
    std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    // Completes the async loads requested before this call.
    void Step();

    Object* LoadAssetAtPath(std::string_view path);
    // The content path an object was loaded from ("" for others), for writers.
    std::string PathOf(const Object& asset) const;

    // Drops the cache (objects owned by it are freed; handles to them read null).
    void UnloadAll();

    // ReferenceResolver: {"$asset": "path"}.
    Object* Resolve(const Json& reference, const FieldRef& field, std::string& error) override;
    // ReferenceNamer: {"$asset": "path"} for an asset of this database, null for anything else.
    Json Name(const Object& target) const override;

private:
    struct Entry {
        std::string resourcePath;
        std::string file;  // relative to the content root
    };
    struct Cached {
        std::unique_ptr<Object> owned;
        Handle<Object> object;
        bool failed = false;
        bool loading = false;  // a file that (through nested prefabs) includes itself
    };

    void EnsureIndex();
    void Scan(const std::string& folder, const std::string& relative, const std::string* resourcesBase);
    Object* LoadFile(const std::string& relativeFile, const std::string& resourcePath);
    std::string FindFile(std::string_view contentPath) const;

    std::string m_root;
    bool m_indexed = false;
    std::vector<Entry> m_index;                       // by resource path, then file, ordinal
    std::unordered_map<std::string, Cached> m_cache;  // by relative file, or "named:" + name
    std::vector<std::shared_ptr<ResourceRequest>> m_pending;
    std::vector<std::string> m_pendingPaths;
};

}  // namespace engine
