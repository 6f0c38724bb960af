#pragma once
// The base of the add-ons a marching-squares grid finds on its own object when it is built: each
// gets the grid and its dimensions, then Initialize, and UpdateGrid before every re-mesh.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Corvane {

class MarchingSquaresGrid;

class MarchingSquaresComponent : public engine::Component {
public:
    MarchingSquaresComponent() = default;
    // A copy belongs to no grid until one initialises it.
    MarchingSquaresComponent(const MarchingSquaresComponent& other) : engine::Component(other) {}
    MarchingSquaresComponent& operator=(const MarchingSquaresComponent&) = delete;

    virtual void Initialize() = 0;
    virtual void UpdateGrid() = 0;
    virtual std::string GetDebugString(int x, int y) const = 0;

    // Stores the grid and its dimensions, then Initialize().
    void Initialize(MarchingSquaresGrid& grid);

    MarchingSquaresGrid* Grid() const { return m_Grid.Get(); }

protected:
    engine::Handle<MarchingSquaresGrid> m_Grid;
    engine::Vector2Int m_MapDimensions;
};

}  // namespace Corvane
