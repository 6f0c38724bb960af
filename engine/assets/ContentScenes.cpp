/*
 * Turns the names in a JSON list into scene builders registered with the SceneSystem. Registration
 * reads only the list; a scene's own file is opened when the stored closure runs, which parses the
 * text and hands the document to ObjectTree. Each read gets a LoadContext made for its own file,
 * and a failed read or parse ends that step early with nothing built.
 */
#include "engine/assets/ContentScenes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/ObjectTree.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Path.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

int ContentScenes::AddSceneList(SceneSystem& scenes, AssetDatabase& assets, std::string_view listPath) {
    const std::string full = assets.contentRoot() + "/" + std::string(listPath);
    LoadContext context(full);
    auto bytes = FileIO::ReadAllText(full);
    if (!bytes) {
        context.FileError("the scene list cannot be read: " + bytes.Error());
        return 0;
    }
    const auto list = ParseJson(bytes.Value(), context);
    if (!list) return 0;
    // The key is tested before it is looked up, so a document that is no object or has no "scenes"
    // leaves names null and is reported below.
    const Json* names = list->is_object() && list->contains("scenes") ? &(*list)["scenes"] : nullptr;
    if (!names || !names->is_array()) {
        context.FileError("a scene list needs \"scenes\": [\"Name\", ...]");
        return 0;
    }
    int added = 0;
    for (const Json& name : *names) {
        // A bad entry is skipped without ending the list: ["Start", 7, "Game"] registers Start,
        // then Game, and returns 2.
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            context.ObjectProblem("scene names are strings; " + name.dump() + " skipped");
            continue;
        }
        const std::string n = name.get<std::string>();
        AddScene(scenes, assets, n, "Scenes/" + n + ".json");
        ++added;
    }
    return added;
}

int ContentScenes::AddScene(SceneSystem& scenes, AssetDatabase& assets, std::string name, std::string file) {
    AssetDatabase* db = &assets;
    // The file name moves into the closure because this call's arguments are gone by the time it
    // runs; contentRoot() is also read only then.
    return scenes.AddScene(std::move(name), [db, file = std::move(file)](Scene&) {
        const std::string full = db->contentRoot() + "/" + file;
        LoadContext context(full);
        auto text = FileIO::ReadAllText(full);
        if (!text) {
            context.FileError("the scene file cannot be read: " + text.Error());
            return;
        }
        const auto document = ParseJson(text.Value(), context);
        if (!document) return;
        AssetSource source{full, Path::GetFileNameWithoutExtension(file), {}, db};
        ObjectTree::BuildScene(*document, source, context);
    });
}

std::string ContentScenes::Where(const GameObject& object) {
    std::string path = object.name();
    // Walks upward, putting each ancestor in front: C under B under A grows as C, B/C, A/B/C.
    for (const Transform* t = object.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    const Scene* scene = object.scene();
    return (scene ? "Scenes/" + scene->name() + ".json" : std::string("no scene")) + ": object '" + path + "'";
}

}  // namespace engine
