/*
 * Finds content files, loads each through AssetTypes and caches the result under its path relative
 * to the root. Resource paths are looked up in a sorted index built on first use, while content
 * paths are checked and searched on disk, and both end in LoadFile, which owns the rules for
 * caching, failures and cycles. Assets being loaded resolve their own references through this same
 * object, so LoadFile can be re-entered while an outer load is still running. Async requests wait
 * in a queue until Step loads them on the calling thread.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Ordinal.h"
#include "engine/platform/Path.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Keeps registered names apart from file paths in m_cache, so a name equal to a file's path gets
// its own entry. PathOf strips it again.
constexpr std::string_view kNamedPrefix = "named:";

// An empty first part adds no slash, so files directly in the root are "a.json" and not "/a.json".
// Cache keys and index entries rely on this one spelling.
std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "/" + b; }

// A content path as given in content, or nothing when it would leave the content root.
std::optional<std::string> CleanContentPath(std::string_view path) {
    // The root itself is a valid path but names no file, so it gives an empty string rather than
    // nullopt.
    if (path == "Assets") return std::string();
    if (path.substr(0, 7) == "Assets/") path.remove_prefix(7);
    if (path.empty() || path.front() == '/') return std::nullopt;
    std::string clean;
    std::size_t start = 0;
    // Rebuilds the path part by part, dropping empty parts and ".": "Assets/Prefabs//./Piece"
    // becomes "Prefabs/Piece".
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        // Refused even where the path would stay inside the root, as in "A/../B".
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") clean = Join(clean, std::string(part));
        start = slash + 1;
    }
    return clean;
}

}  // namespace

AssetDatabase::AssetDatabase(std::string contentRoot)
    : m_root(contentRoot.empty() ? Application::dataPath() : std::move(contentRoot)) {
    while (m_root.size() > 1 && m_root.back() == '/') m_root.pop_back();
}

AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::EnsureIndex() {
    if (m_indexed) return;
    // Set before the scan, so a missing root warns once and not on each lookup. Refresh clears it.
    m_indexed = true;
    m_index.clear();
    if (!FileIO::FolderExists(m_root)) {
        Log::Warning("Content root '" + m_root + "' does not exist: no resources");
        return;
    }
    Scan(m_root, "", nullptr);
    // Load's binary search and the duplicate check in ResourcePaths need this order. The file as
    // second key decides which of two files with one resource path is tried first.
    std::sort(m_index.begin(), m_index.end(), [](const Entry& a, const Entry& b) {
        const int c = CompareOrdinal(a.resourcePath, b.resourcePath);
        return c != 0 ? c < 0 : CompareOrdinal(a.file, b.file) < 0;
    });
}

// The scan itself waits for the next call that needs the index.
void AssetDatabase::Refresh() { m_indexed = false; }

// Walks the tree with folder as the path on disk and relative as the same place below the root.
// resourcesBase is null until a Resources folder has been entered.
void AssetDatabase::Scan(const std::string& folder, const std::string& relative, const std::string* resourcesBase) {
    // Only the files below a Resources folder are indexed: the others are not even listed.
    if (resourcesBase) {
        if (auto files = FileIO::ListFiles(folder)) {
            for (const std::string& name : files.Value()) {
                if (name.empty() || name.front() == '.') continue;
                const std::string file = Join(relative, name);
                // For "Levels/Resources/Tables/Waves.json" the base is 16 characters long, so the
                // cut at 17 leaves "Tables/Waves.json", which is indexed as "Tables/Waves".
                std::string inside = file.substr(resourcesBase->size() + 1);  // below "<...>/Resources/"
                const std::string dir = Path::GetDirectoryName(inside);
                m_index.push_back(Entry{Join(dir, Path::GetFileNameWithoutExtension(inside)), file});
            }
        }
    }
    if (auto folders = FileIO::ListFolders(folder)) {
        for (const std::string& name : folders.Value()) {
            if (name.empty() || name.front() == '.') continue;
            const std::string sub = Join(relative, name);
            // The innermost Resources folder names the path of the files below it.
            const std::string base = name == "Resources" ? sub : std::string();
            // The pointer to base is used only during this recursive call, while base is still
            // alive. A nested Resources folder replaces the outer base.
            Scan(folder + "/" + name, sub, name == "Resources" ? &base : resourcesBase);
        }
    }
}

std::vector<std::string> AssetDatabase::ResourcePaths() {
    EnsureIndex();
    std::vector<std::string> paths;
    for (const Entry& e : m_index)
        if (paths.empty() || paths.back() != e.resourcePath) paths.push_back(e.resourcePath);
    return paths;
}

// A cache entry is failed (no retry), live (returned as is), loading (a cycle) or empty. An entry
// whose object was destroyed elsewhere, such as a template freed with its world, reads null
// through its handle and is loaded again.
Object* AssetDatabase::LoadFile(const std::string& relativeFile, const std::string& resourcePath) {
    Cached& cached = m_cache[relativeFile];
    if (cached.failed) return nullptr;
    if (Object* o = cached.object.Get()) return o;
    const std::string full = m_root + "/" + relativeFile;
    // If A nests B and B nests A, the inner request for A lands here and gets null, while the
    // outer load of A carries on.
    if (cached.loading) {
        LoadContext(full).FileError("includes itself (through nested prefabs or asset references)");
        return nullptr;
    }
    AssetSource source{full, Path::GetFileNameWithoutExtension(relativeFile), resourcePath, this};
    LoadContext context(full);
    cached.loading = true;
    LoadedAsset loaded = AssetTypes::LoadFile(source, context);
    Cached& entry = m_cache[relativeFile];  // the load may have added entries
    entry.loading = false;
    if (!loaded) {
        entry.failed = true;  // logged once; UnloadAll tries again
        return nullptr;
    }
    // Empty for a borrowed object, which then has only the handle.
    entry.owned = std::move(loaded.owned);
    entry.object = Handle<Object>(loaded.object);
    return loaded.object;
}

Object* AssetDatabase::Load(std::string_view path) {
    EnsureIndex();
    // equal_range calls the comparison with the entry on either side, so the constexpr test picks
    // the branch by the type of the first argument.
    const auto range = std::equal_range(m_index.begin(), m_index.end(), path, [](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Entry>)
            return CompareOrdinal(a.resourcePath, b) < 0;
        else
            return CompareOrdinal(a, b.resourcePath) < 0;
    });
    // When several files share the path, the first that loads wins and a broken one is passed
    // over.
    for (auto it = range.first; it != range.second; ++it)
        if (Object* o = LoadFile(it->file, it->resourcePath)) return o;
    return nullptr;
}

std::vector<Object*> AssetDatabase::LoadAll(std::string_view folder) {
    EnsureIndex();
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    std::vector<Object*> out;
    for (const Entry& e : m_index) {
        const std::string_view p = e.resourcePath;
        // The slash test keeps matches to whole folder names: "Tables" takes "Tables" and
        // "Tables/Waves" but not "TablesOld".
        const bool below =
            folder.empty() || p == folder ||
            (p.size() > folder.size() && p.substr(0, folder.size()) == folder && p[folder.size()] == '/');
        if (!below) continue;
        if (Object* o = LoadFile(e.file, e.resourcePath)) out.push_back(o);
    }
    return out;
}

std::shared_ptr<ResourceRequest> AssetDatabase::LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest>();
    m_pending.push_back(request);
    // Stored as an owned string because the caller's view may be gone by the next Step. Both
    // vectors must grow together, as Step pairs them by index.
    m_pendingPaths.emplace_back(path);
    return request;
}

void AssetDatabase::Step() {
    if (m_pending.empty()) return;
    // Requests made by a completion handler wait for the next step.
    auto requests = std::move(m_pending);
    auto paths = std::move(m_pendingPaths);
    m_pending.clear();
    m_pendingPaths.clear();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        ResourceRequest& r = *requests[i];
        r.m_asset = Handle<Object>(Load(paths[i]));
        // Set before the handlers run, so they see a finished request. A load that found nothing
        // is done too, with a null asset.
        r.m_done = true;
        r.completed.Invoke(r);
    }
}

// Returns the path relative to the root in cleaned form, the form used as cache key, or "" when
// the path is refused or names no file.
std::string AssetDatabase::FindFile(std::string_view contentPath) const {
    const auto clean = CleanContentPath(contentPath);
    if (!clean || clean->empty()) return {};
    if (FileIO::FileExists(m_root + "/" + *clean)) return *clean;
    // A path with an extension must match exactly, so the folder is searched only for bare names.
    if (Path::HasExtension(*clean)) return {};
    // "Prefabs/Piece" names the one file of Prefabs/ with that name (the first in ordinal order).
    const std::string dir = Path::GetDirectoryName(*clean);
    const std::string stem = Path::GetFileName(*clean);
    auto files = FileIO::ListFiles(dir.empty() ? m_root : m_root + "/" + dir);
    if (!files) return {};
    for (const std::string& name : files.Value())
        if (Path::GetFileNameWithoutExtension(name) == stem) return Join(dir, name);
    return {};
}

// Tries a registered name first, then a file on disk, then a resource path. A registered name
// therefore hides a file with the same path.
Object* AssetDatabase::LoadAssetAtPath(std::string_view path) {
    if (const AssetLoader* named = AssetTypes::ForNamed(path)) {
        Cached& cached = m_cache[std::string(kNamedPrefix) + std::string(path)];
        if (Object* o = cached.object.Get()) return o;
        if (cached.failed) return nullptr;
        // A named asset has no file, so its loader gets an empty path.
        AssetSource source{{}, Path::GetFileNameWithoutExtension(path), {}, this};
        LoadContext context{std::string(path)};
        LoadedAsset loaded = (*named)(source, context);
        if (!loaded) {
            cached.failed = true;
            return nullptr;
        }
        cached.owned = std::move(loaded.owned);
        cached.object = Handle<Object>(loaded.object);
        return loaded.object;
    }
    if (!CleanContentPath(path)) {
        Log::Error("Asset path '" + std::string(path) + "' leaves the content root: refused");
        return nullptr;
    }
    const std::string file = FindFile(path);
    if (!file.empty()) {
        EnsureIndex();
        // Stays empty for a file outside any Resources folder.
        std::string resourcePath;
        for (const Entry& e : m_index)
            if (e.file == file) resourcePath = e.resourcePath;
        return LoadFile(file, resourcePath);
    }
    return Load(path);
}

// Matches by identity against the cached objects only, so a component of a cached prefab has no
// path of its own.
std::string AssetDatabase::PathOf(const Object& asset) const {
    for (const auto& [key, cached] : m_cache) {
        if (cached.object.Get() != &asset) continue;
        if (key.substr(0, kNamedPrefix.size()) == kNamedPrefix) return key.substr(kNamedPrefix.size());
        return key;
    }
    return {};
}

Json AssetDatabase::Name(const Object& target) const {
    std::string path = PathOf(target);
    if (path.empty()) return nullptr;
    return Json{{"$asset", std::move(path)}};
}

// Forgets failures as well, so broken files are tried again. Borrowed objects are not freed here,
// and the index stays.
void AssetDatabase::UnloadAll() { m_cache.clear(); }

// Each null return sets error first. A non-null result may still be of a type the field does not
// accept, when neither another file nor a component fits.
Object* AssetDatabase::Resolve(const Json& reference, const FieldRef& field, std::string& error) {
    const Json* asset = reference.contains("$asset") ? &reference["$asset"] : nullptr;
    if (!asset) {
        error = "{\"$ref\": ...} names an object of a document, and there is none here";
        return nullptr;
    }
    if (!asset->is_string()) {
        error = "\"$asset\" needs a path string";
        return nullptr;
    }
    const std::string& path = asset->get_ref<const std::string&>();
    Object* found = LoadAssetAtPath(path);
    // A field without an accepts test takes the first object found.
    if (found && field.ops->accepts && !field.ops->accepts(found)) {
        // A resource path may hold several files; take the one of the field's type.
        EnsureIndex();
        for (const Entry& e : m_index) {
            if (e.resourcePath != path) continue;
            Object* o = LoadFile(e.file, e.resourcePath);
            if (o && field.ops->accepts(o)) return o;
        }
    }
    if (!found) {
        error = "asset '" + path + "' not found";
        return nullptr;
    }
    // A prefab named where a component is wanted stands for that component on its root, as a
    // {"$ref"} to an object of the same document does (skin parts name their templates so).
    if (field.ops->accepts && !field.ops->accepts(found))
        if (auto* go = dynamic_cast<GameObject*>(found))
            for (std::size_t i = 0; i < go->componentCount(); ++i)
                if (field.ops->accepts(go->componentAt(i))) return go->componentAt(i);
    return found;
}

}  // namespace engine
