#pragma once
// The registry of asset kinds: which loader makes an object from a file of a given extension,
// and which loader makes one from a JSON document of a given "$type". Modules above (render:
// meshes, materials, textures; audio: clips; ui: sprites, fonts) plug their kinds in at start-up
// without this module knowing them:
//
//   AssetTypes::Register({"Texture2D", {".png", ".jpg"}, [](const AssetSource& s, LoadContext& c) {
//       return LoadedAsset::Own(LoadTexture(s.path, c));   // nullptr (with c.FileError) on failure
//   }});
//   AssetTypes::RegisterDocument("Material", [](const Json& doc, const AssetSource& s, LoadContext& c) { ... });
//   AssetTypes::RegisterNamed("Builtin/Cube", [](const AssetSource&, LoadContext&) { ... });
//
// Built in: text assets (.txt .xml .csv .bytes .html .htm .yaml .fnt) and .json files, which
// are data assets when they carry a "$type" (a registered ScriptableObject type, or a document
// kind such as "GameObject" for prefabs) and text assets otherwise. A later registration for
// the same extension, document type or name replaces the earlier one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/Object.h"

namespace engine {

class ReferenceResolver;

// What a loader is asked to load.
struct AssetSource {
    std::string path;          // full file path (empty for named assets)
    std::string name;          // file name without extension: the asset's name
    std::string resourcePath;  // path below a Resources/ folder, without extension ("" if none)
    // Resolves {"$asset": ...} references inside the file (null when loading alone).
    ReferenceResolver* assets = nullptr;
};

// A loaded object, owned by the asset cache (owned set) or by someone else (a prefab's template
// tree belongs to its world).
struct LoadedAsset {
    std::unique_ptr<Object> owned;
    Object* object = nullptr;

    static LoadedAsset Own(std::unique_ptr<Object> o) {
        Object* raw = o.get();
        return LoadedAsset{std::move(o), raw};
    }
    static LoadedAsset Borrow(Object* o) { return LoadedAsset{nullptr, o}; }
    explicit operator bool() const { return object != nullptr; }
};

using AssetLoader = std::function<LoadedAsset(const AssetSource& source, LoadContext& context)>;
using DocumentLoader =
    std::function<LoadedAsset(const Json& document, const AssetSource& source, LoadContext& context)>;

struct AssetKind {
    std::string name;                     // "Texture2D", "TextAsset"
    std::vector<std::string> extensions;  // with the dot, lower case: ".png"
    AssetLoader load;
};

class AssetTypes {
public:
    static void Register(AssetKind kind);
    static void RegisterDocument(std::string typeName, DocumentLoader loader);
    static void RegisterNamed(std::string path, AssetLoader loader);

    // Extensions match without regard to case; nullptr when no kind takes it.
    static const AssetKind* ForExtension(std::string_view extension);
    static const DocumentLoader* ForDocument(std::string_view typeName);
    static const AssetLoader* ForNamed(std::string_view path);

    // Loads a file through the kind of its extension; nothing (with an error naming the file)
    // when no kind takes it or the loader fails.
    static LoadedAsset LoadFile(const AssetSource& source, LoadContext& context);
    // A JSON document through its "$type".
    static LoadedAsset LoadDocument(const Json& document, const AssetSource& source, LoadContext& context);
};

}  // namespace engine
