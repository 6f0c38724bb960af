/*
 * Constructs a scene as unloaded and rootless; SceneSystem later marks it loaded.
 */
#include "engine/scene/Scene.h"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex)
    : m_world(&world), m_name(std::move(name)), m_buildIndex(buildIndex) {}

Scene::~Scene() = default;

}  // namespace engine
