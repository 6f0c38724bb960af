#pragma once
// Resources by path on the current world's content (see AssetDatabase for the rules):
//
//   auto* table = Resources::Load<LevelTable>("Tables/Levels");    // nullptr when absent
//   GameObject* piece = Instantiate(Resources::Load<GameObject>("Pieces/Straight"));
//   for (TextAsset* t : Resources::LoadAll<TextAsset>("Texts")) ...
//   auto request = Resources::LoadAsync("Tables/Levels");  co_await *request;
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/ContentService.h"

namespace engine {

class Resources {
public:
    static Object* Load(std::string_view path) { return ContentService::Current().assets().Load(path); }
    template <class T> static T* Load(std::string_view path) {
        return ContentService::Current().assets().Load<T>(path);
    }
    static std::vector<Object*> LoadAll(std::string_view folder) {
        return ContentService::Current().assets().LoadAll(folder);
    }
    template <class T> static std::vector<T*> LoadAll(std::string_view folder) {
        return ContentService::Current().assets().LoadAll<T>(folder);
    }
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
        return ContentService::Current().assets().LoadAsync(path);
    }
};

}  // namespace engine
