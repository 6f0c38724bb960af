#pragma once
// Scenes from content files. The scene list is a JSON file of the content root,
// Scenes/SceneList.json: {"scenes": ["Start", "Game"]} (index 0 is the start-up scene); each
// scene is Scenes/<name>.json ({"$type": "Scene", "roots": [...]}, see ObjectTree.h). Loading
// a scene by name (single, additive, async with held activation) is the scene layer's:
//
//   ContentScenes::AddSceneList(world.scenes(), world.Service<ContentService>().assets());
//   SceneManager::LoadScene("Game");
//
// A scene file is read when its scene is built; a broken one logs its problems and gives an
// empty scene.
#include <string>
#include <string_view>

namespace engine {

class AssetDatabase;
class GameObject;
class SceneSystem;

class ContentScenes {
public:
    // Adds every scene of the list; returns how many (0, with an error, when the list is bad).
    static int AddSceneList(SceneSystem& scenes, AssetDatabase& assets,
                            std::string_view listPath = "Scenes/SceneList.json");
    // One scene from a content file (e.g. "Scenes/Game.json").
    static int AddScene(SceneSystem& scenes, AssetDatabase& assets, std::string name, std::string file);

    // Where an object of a scene stands, for messages about its setup, in the form content
    // problems take: "Scenes/Game.json: object 'Systems/GameManager'" (the scene list's file
    // for the object's scene; "no scene" for an object outside any).
    static std::string Where(const GameObject& object);
};

}  // namespace engine
