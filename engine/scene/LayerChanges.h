#pragma once
// How many times an object of the world has changed layer. Modules that keep objects grouped by
// layer (a camera's renderers by its culling mask) compare it to know when to group again; the
// count exists once some module asked for it (World::Service<LayerChanges>()).
#include <cstdint>

namespace engine {

class LayerChanges {
public:
    std::uint64_t count() const { return m_count; }
    void Bump() { ++m_count; }

private:
    std::uint64_t m_count = 0;
};

}  // namespace engine
