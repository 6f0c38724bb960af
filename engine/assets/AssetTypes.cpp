/*
 * Chooses a loader for a file and runs it: first by extension, then, for JSON with a "$type", by
 * document type. A type without a document loader is created through TypeRegistry and filled from
 * the JSON fields as a ScriptableObject. The loaders sit in one shared set of tables that starts
 * with the built-in ones, and later registrations replace earlier ones. Failures are reported to
 * the LoadContext and come back as an empty LoadedAsset.
 */
#include "engine/assets/AssetTypes.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/assets/JsonFields.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/assets/TextAsset.h"
#include "engine/compat/TextFileEncoding.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Path.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// The cast to unsigned char matters because std::tolower is undefined for negative values, which
// bytes from 0x80 up are where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Plain ASCII (most content) needs no decoding: no mark, nothing to repair.
bool IsAscii(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Reports a failed read itself, so callers just return an empty result.
std::optional<std::string> ReadBytes(const AssetSource& source, LoadContext& context) {
    auto bytes = FileIO::ReadAllBytes(source.path);
    if (!bytes) {
        context.FileError("cannot be read: " + bytes.Error());
        return std::nullopt;
    }
    return std::move(bytes).Value();
}

// The bytes are kept as read, with no decoding at this point.
LoadedAsset LoadText(const AssetSource& source, LoadContext& context) {
    auto bytes = ReadBytes(source, context);
    if (!bytes) return {};
    return LoadedAsset::Own(std::make_unique<TextAsset>(source.name, std::move(*bytes)));
}

LoadedAsset LoadJsonFile(const AssetSource& source, LoadContext& context) {
    auto bytes = ReadBytes(source, context);
    if (!bytes) return {};
    // Only a typed document is a data asset; other JSON stays a text asset for code to read.
    // A file that is not JSON at all is broken content and gives nothing.
    const auto document =
        IsAscii(*bytes) ? ParseJson(*bytes, context) : ParseJson(TextFileEncoding::Decode(*bytes), context);
    if (!document) return {};
    // A "$type" that is not a string goes this way too, and LoadDocument reports it.
    if (document->is_object() && document->contains("$type"))
        return AssetTypes::LoadDocument(*document, source, context);
    // Keeps the file's original bytes, not the decoded text that was parsed.
    return LoadedAsset::Own(std::make_unique<TextAsset>(source.name, std::move(*bytes)));
}

struct Tables {
    std::vector<AssetKind> kinds;
    std::vector<std::pair<std::string, DocumentLoader>> documents;
    std::vector<std::pair<std::string, AssetLoader>> named;

    // The built-ins go in before any registration can reach the tables, so a later one can replace
    // them.
    Tables() {
        kinds.push_back({"TextAsset", {".txt", ".xml", ".csv", ".bytes", ".html", ".htm", ".yaml", ".fnt"}, &LoadText});
        kinds.push_back({"JsonDocument", {".json"}, &LoadJsonFile});
        // Prefab templates belong to the current world, which frees them with its objects.
        documents.emplace_back("GameObject", [](const Json& document, const AssetSource& source, LoadContext& context) {
            return LoadedAsset::Borrow(ObjectTree::LoadTemplate(document, source, context));
        });
    }
};

// Built on first use, so code may register loaders during static initialisation whatever the order
// of the source files.
Tables& TheTables() {
    static Tables tables;
    return tables;
}

// Replaces the value of an existing key in place, so the last registration wins and each key
// appears once.
template <class V> void Put(std::vector<std::pair<std::string, V>>& table, std::string key, V value) {
    for (auto& entry : table) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    table.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the vector, so it holds only until an entry is added.
template <class V> const V* Get(const std::vector<std::pair<std::string, V>>& table, std::string_view key) {
    for (const auto& entry : table)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

}  // namespace

// Extensions are written with their dot. Registering ".CSV" stores ".csv" and takes it from the
// TextAsset kind, which keeps its other seven.
void AssetTypes::Register(AssetKind kind) {
    for (std::string& e : kind.extensions) e = Lower(e);
    auto& kinds = TheTables().kinds;
    // A new kind takes its extensions from older ones.
    for (AssetKind& old : kinds)
        std::erase_if(old.extensions, [&](const std::string& e) {
            return std::find(kind.extensions.begin(), kind.extensions.end(), e) != kind.extensions.end();
        });
    // Added after the loop, which would otherwise strip the new kind of its own extensions.
    kinds.push_back(std::move(kind));
}

void AssetTypes::RegisterDocument(std::string typeName, DocumentLoader loader) {
    Put(TheTables().documents, std::move(typeName), std::move(loader));
}

// The path is later compared exactly, including case and any "Assets/" prefix.
void AssetTypes::RegisterNamed(std::string path, AssetLoader loader) {
    Put(TheTables().named, std::move(path), std::move(loader));
}

// Ignores case. The pointer is valid until the next Register, which may move the kinds.
const AssetKind* AssetTypes::ForExtension(std::string_view extension) {
    const std::string e = Lower(extension);
    const auto& kinds = TheTables().kinds;
    for (auto it = kinds.rbegin(); it != kinds.rend(); ++it)
        for (const std::string& x : it->extensions)
            if (x == e) return &*it;
    return nullptr;
}

const DocumentLoader* AssetTypes::ForDocument(std::string_view typeName) {
    return Get(TheTables().documents, typeName);
}

const AssetLoader* AssetTypes::ForNamed(std::string_view path) { return Get(TheTables().named, path); }

LoadedAsset AssetTypes::LoadFile(const AssetSource& source, LoadContext& context) {
    const AssetKind* kind = ForExtension(Path::GetExtension(source.path));
    if (!kind) {
        context.FileError("no asset kind loads files of type '" + Path::GetExtension(source.path) + "'");
        return {};
    }
    LoadedAsset loaded = kind->load(source, context);
    // Covers a loader that returns nothing without saying why. When it has reported an error, no
    // second message is added.
    if (!loaded && context.errors() == 0) context.FileError("the " + kind->name + " loader made nothing of it");
    return loaded;
}

LoadedAsset AssetTypes::LoadDocument(const Json& document, const AssetSource& source, LoadContext& context) {
    const Json* type = document.is_object() && document.contains("$type") ? &document["$type"] : nullptr;
    if (!type || !type->is_string()) {
        context.FileError("a data asset needs \"$type\": \"TypeName\"");
        return {};
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    // A registered document loader comes before TypeRegistry, so it can take over a type that is
    // also registered there.
    if (const DocumentLoader* loader = ForDocument(typeName)) return (*loader)(document, source, context);

    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info || !info->factory) {
        context.FileError("\"$type\": \"" + typeName + "\" is no registered data asset type");
        return {};
    }
    // Held by the unique_ptr from here on, so the early return below frees an object of the wrong
    // type.
    std::unique_ptr<Object> object = info->factory();
    auto* asset = dynamic_cast<ScriptableObject*>(object.get());
    if (!asset) {
        context.FileError("\"$type\": \"" + typeName + "\" is not a ScriptableObject type");
        return {};
    }
    // The name comes from the file: Waves.json gives "Waves".
    asset->SetName(source.name);
    // "$type" was used above and is no field of the asset. Without this entry it would be reported
    // as an unknown member.
    static constexpr std::string_view kIgnored[] = {"$type"};
    JsonReadOptions options;
    options.ignoredMembers = kIgnored;
    options.reportUnknownMembers = true;
    // References inside the document load through the database that asked for this file, which is
    // how its cycle check sees nested assets.
    options.references = source.assets;
    const auto visit = [&](FieldVisitor& v) { SerializedTypes::VisitFields(*asset, v); };
    ReadJsonFields(document, visit, context, options);
    // Runs once the fields have been read, so the hook sees the restored values. The asset is
    // returned even if single fields had errors.
    SerializedTypes::AfterRestore(*asset);
    return LoadedAsset::Own(std::move(object));
}

}  // namespace engine
