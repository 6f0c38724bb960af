#pragma once
// A world's content: its asset database (resources, prefab templates, data assets), advanced
// once per frame so that async loads complete over frames. Made on first use:
//
//   ContentService& content = world.Service<ContentService>();
//   content.UseContentRoot("tests/data/assets/content");   // tests; default Application::dataPath()
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Event.h"

namespace engine {

class World;

class ContentService {
public:
    explicit ContentService(World& world);
    ~ContentService();

    AssetDatabase& assets() { return *m_assets; }
    // Starts over with another content root (the cache of the old one is dropped).
    void UseContentRoot(std::string root);

    // The current world's service.
    static ContentService& Current();

private:
    std::unique_ptr<AssetDatabase> m_assets;
    Subscription m_step;
};

}  // namespace engine
