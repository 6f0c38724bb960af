#pragma once
// The classic marching-cubes tables (Lorensen and Cline, in Bourke's numbering).
//
// Corners of the cell whose lowest lattice vertex is (x, y, z), y up:
//   0 (x, y, z+1)    1 (x+1, y, z+1)    2 (x+1, y, z)    3 (x, y, z)
//   4 (x, y+1, z+1)  5 (x+1, y+1, z+1)  6 (x+1, y+1, z)  7 (x, y+1, z)
// A case index has bit i set when corner i is solid.
#include <array>
#include <cstdint>
#include <span>

namespace Corvane::MarchingCubesTables {

// The 12 edges as corner pairs.
inline constexpr std::array<std::array<int, 2>, 12> EDGES = {
    {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};

extern const std::array<int, 256> EDGE_MAP;
extern const std::array<std::uint8_t, 2460> TRIANGULATION_DATA;
// Row c of the triangle table is TRIANGULATION_DATA[OFFSETS[c] .. OFFSETS[c + 1]).
extern const std::array<std::uint16_t, 257> TRIANGULATION_OFFSETS;

// The edge indices of case c's triangles, three per triangle (0 to 15 entries).
inline std::span<const std::uint8_t> TRIANGULATION_MAP(int c) {
    return std::span<const std::uint8_t>(TRIANGULATION_DATA)
        .subspan(TRIANGULATION_OFFSETS[static_cast<std::size_t>(c)],
                 static_cast<std::size_t>(TRIANGULATION_OFFSETS[static_cast<std::size_t>(c) + 1] -
                                          TRIANGULATION_OFFSETS[static_cast<std::size_t>(c)]));
}

}  // namespace Corvane::MarchingCubesTables
