/*
 * Stores the grid and its dimensions before calling the virtual Initialize, so overrides can
 * already read both.
 */
#include "Corvane/Modules/MarchingSquares/MarchingSquaresComponent.h"

#include "Corvane/Modules/MarchingSquares/MarchingSquaresGrid.h"

namespace Corvane {

void MarchingSquaresComponent::Initialize(MarchingSquaresGrid& grid) {
    m_Grid = engine::Handle<MarchingSquaresGrid>(&grid);
    m_MapDimensions = grid.MapDimensions();
    Initialize();
}

}  // namespace Corvane
