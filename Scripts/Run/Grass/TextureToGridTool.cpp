/*
 * Turns a mask texture into cells along world x and z and clears those a circle covers. Initialize
 * fixes the size, takes the textures from the renderer's property block and marks the cells as
 * pending; SampleTextures fills them later. Cutting walks the cells' world positions, computed
 * from a copied scale and position, and its running count feeds the perfect check. After the patch
 * moves, ReinitPosition has to run before the next cut, or the circle is tested against the old
 * place.
 */
#include "Scripts/Run/Grass/TextureToGridTool.h"

#include <cmath>

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Core/NumberExtensions.h"
#include "engine/math/Mathf.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Run {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

int TextureToGridTool::SHADER_NO_GRASS_TEXTURE_ID() {
    static const int id = engine::Shader::PropertyToID("_NoGrassTex");
    return id;
}

int TextureToGridTool::SHADER_GRASS_TEXTURE_ID() {
    static const int id = engine::Shader::PropertyToID("_MainTex");
    return id;
}

void TextureToGridTool::Initialize() {
    m_GrassPointMax = 0;
    engine::MeshRenderer* surface = m_GrassRenderer.Get();
    const Vector3 scale = surface ? surface->transform()->localScale() : Vector3::zero;
    // The surface's local x and y become the extent along world x and z; a parent's scale does not
    // enter.
    m_Scale = Vector2(scale.x, scale.y);
    const float res = static_cast<float>(m_Resolution);
    // There is one more cell than there are intervals: a width of 2 at resolution 3 gives floor(2
    // * 3 + 1) = 7 cells, 1/3 apart. A width of 0.3 gives floor(1.9) = 1, too few to cut.
    const int lengthX = engine::Mathf::FloorToInt(m_Scale.x * res + 1.0f);
    const int lengthY = engine::Mathf::FloorToInt(m_Scale.y * res + 1.0f);
    m_TextureValuesLengthX = lengthX > 0 ? lengthX : 0;
    m_TextureValuesLengthY = lengthY > 0 ? lengthY : 0;
    CreateGridWithTexturePixels();
    ReinitPosition();
}

void TextureToGridTool::CreateGridWithTexturePixels() {
    engine::MeshRenderer* surface = m_GrassRenderer.Get();
    engine::MaterialPropertyBlock block;
    if (surface) surface->GetPropertyBlock(block);
    m_mask = dynamic_cast<engine::Texture2D*>(block.GetTexture(SHADER_NO_GRASS_TEXTURE_ID()));
    m_colors = dynamic_cast<engine::Texture2D*>(block.GetTexture(SHADER_GRASS_TEXTURE_ID()));
    m_samplePending = true;
    if (m_TextureValuesLengthX < 2 || m_TextureValuesLengthY < 2 || !m_mask) {
        Debug::LogWarningCat("[Grass] ", gameObject()->name(),
                             !m_mask ? ": the patch has no grass mask, it has nothing to cut"
                                     : ": the patch is narrower than one cell spacing, it has nothing to cut");
        m_mask = nullptr;
    }
}

void TextureToGridTool::SampleTextures() const {
    m_samplePending = false;
    const int lengthX = m_TextureValuesLengthX;
    const int lengthY = m_TextureValuesLengthY;
    const std::size_t cells = static_cast<std::size_t>(lengthX) * static_cast<std::size_t>(lengthY);
    m_TextureValues.assign(cells, 0);
    m_TextureGrassColors.assign(cells, Color::white);
    m_GrassPointMax = 0;
    const engine::Texture2D* mask = m_mask.Get();
    // Past this point both lengths are at least 2, because a narrower grid has had its mask
    // dropped, so the remaps below have a source range that is not empty.
    if (!mask) return;
    const engine::Texture2D* colors = m_colors.Get();
    // A cell's pixel column depends on i alone and its row on j alone.
    const int maxX = mask->width() - 1;
    const int maxY = mask->height() - 1;
    std::vector<int> rows(static_cast<std::size_t>(lengthY));
    // The outer cells read the texture's edge pixels. With 7 cells on a mask 13 pixels high, row 3
    // maps from 0..6 onto 0..12 and reads pixel 6.
    for (int j = 0; j < lengthY; ++j)
        rows[static_cast<std::size_t>(j)] = Corvane::NumberExtensions::Remap(j, 0, lengthY - 1, 0, maxY);
    for (int i = 0; i < lengthX; ++i) {
        const int px = Corvane::NumberExtensions::Remap(i, 0, lengthX - 1, 0, maxX);
        for (int j = 0; j < lengthY; ++j) {
            const int py = rows[static_cast<std::size_t>(j)];
            // Rounding up makes a red value above 0 a full cell: 0.1 becomes 1, while 0 stays 0.
            const int cell = engine::Mathf::CeilToInt(mask->GetPixel(px, py).r);
            m_TextureValues[Index(i, j)] = cell;
            if (colors) m_TextureGrassColors[Index(i, j)] = colors->GetPixel(px, py);
            if (cell > 0) ++m_GrassPointMax;
        }
    }
}

void TextureToGridTool::ReinitPosition() {
    m_Position = transform()->position();
    m_PositionX = m_Position.x;
    m_PositionZ = m_Position.z;
}

Vector2 TextureToGridTool::CellWorldPosition(int i, int j) const {
    // At x = 10 with width 2 and 7 cells, i = 0 stands at 9, i = 3 at 10 and i = 6 at 11. Rotation
    // does not enter, and a length of 1 would make the divisor zero.
    const float x = m_PositionX - m_Scale.x / 2.0f +
                    static_cast<float>(i) * m_Scale.x / static_cast<float>(m_TextureValuesLengthX - 1);
    const float z = m_PositionZ - m_Scale.y / 2.0f +
                    static_cast<float>(j) * m_Scale.y / static_cast<float>(m_TextureValuesLengthY - 1);
    return Vector2(x, z);
}

std::optional<engine::Vector2Int> TextureToGridTool::WorldToGrid(Vector2 xz) const {
    if (m_TextureValuesLengthX < 2 || m_TextureValuesLengthY < 2) return std::nullopt;
    const float hx = m_Scale.x / 2.0f;
    const float hz = m_Scale.y / 2.0f;
    // Inverse of CellWorldPosition, rounded to the nearest cell: in a grid of 7 cells from 9 to
    // 11, x = 9.4 gives 0.4 * 6 / 2 = 1.2, so cell 1.
    const int gx =
        engine::Mathf::RoundToInt((xz.x - (m_PositionX - hx)) * static_cast<float>(m_TextureValuesLengthX - 1) /
                                  ((m_PositionX + hx) - (m_PositionX - hx)));
    const int gz =
        engine::Mathf::RoundToInt((xz.y - (m_PositionZ - hz)) * static_cast<float>(m_TextureValuesLengthY - 1) /
                                  ((m_PositionZ + hz) - (m_PositionZ - hz)));
    if (gx < 0 || gx >= m_TextureValuesLengthX || gz < 0 || gz >= m_TextureValuesLengthY) return std::nullopt;
    return engine::Vector2Int(gx, gz);
}

std::pair<int, int> TextureToGridTool::RowsNear(float z, float radius) const {
    const int rows = m_TextureValuesLengthY;
    const float step = m_Scale.y / static_cast<float>(rows - 1);
    const float first = m_PositionZ - m_Scale.y / 2.0f;
    const float lo = (z - radius - first) / step;
    const float hi = (z + radius - first) / step;
    // Two rows of slack on each side cover any rounding of the cell positions; anything odd
    // (a flat or mirrored patch, a position off the map) keeps every row.
    if (!(step > 0.0f) || !std::isfinite(lo) || !std::isfinite(hi) || lo > hi) return {0, rows};
    // For 21 rows 0.5 apart from -5 to 5, z = 0 and radius 1 give lo = 8 and hi = 12, so rows 6 to
    // 14 are kept; the end, 15, is exclusive.
    const float from = std::floor(lo) - 2.0f;
    const float to = std::ceil(hi) + 3.0f;
    // Clamping while still in float avoids an undefined conversion of huge values to int. A circle
    // far beyond one end yields an empty range.
    const int a = from <= 0.0f ? 0 : (from >= static_cast<float>(rows) ? rows : static_cast<int>(from));
    const int b = to <= 0.0f ? 0 : (to >= static_cast<float>(rows) ? rows : static_cast<int>(to));
    return {a, b};
}

int TextureToGridTool::GetTextureCoordValueChanged(Vector3 p, float radius, std::vector<Vector2>& positions,
                                                   std::vector<Color>& colors) {
    SampleIfPending();
    if (m_TextureValuesLengthX < 2 || m_TextureValuesLengthY < 2 || m_GrassPointCutting >= m_GrassPointMax) return 0;
    const float r2 = radius * radius;
    const auto [jFirst, jEnd] = RowsNear(p.z, radius);
    int count = 0;
    for (int i = 0; i < m_TextureValuesLengthX; ++i) {
        // A column whose x alone is out of reach has no cell to cut: the squared sum below is
        // never smaller than its first term, so skipping it changes nothing.
        const float columnDx = CellWorldPosition(i, 0).x - p.x;
        if (!(r2 > columnDx * columnDx)) continue;
        for (int j = jFirst; j < jEnd; ++j) {
            const Vector2 w = CellWorldPosition(i, j);
            const std::optional<engine::Vector2Int> cell = WorldToGrid(w);
            if (!cell) continue;
            int& value = m_TextureValues[Index(cell->x, cell->y)];
            if (value != 1) continue;
            const float dx = w.x - p.x;
            const float dz = w.y - p.z;
            // A cell at exactly the radius stays, and a NaN distance is skipped as well.
            if (!(r2 > dx * dx + dz * dz)) continue;
            // Clearing the cell keeps it from being cut or counted twice.
            value = 0;
            positions.push_back(w);
            colors.push_back(m_TextureGrassColors[Index(cell->x, cell->y)]);
            ++count;
        }
    }
    m_GrassPointCutting += count;
    return count;
}

bool TextureToGridTool::IsPerfectCutting() {
    // Sampling comes first, since m_GrassPointMax is 0 until the pixels have been read.
    SampleIfPending();
    if (m_LockCheck || m_GrassPointMax <= 0) return false;
    // With a threshold of 75, cutting 30 of 40 cells is enough: 30 / 40 * 100 = 75.
    const bool result = m_PerfectCuttingPercentage <=
                        static_cast<float>(m_GrassPointCutting) / static_cast<float>(m_GrassPointMax) * 100.0f;
    // Once true, the lock makes later calls return false; GrassGroupBehaviour's running count
    // relies on this.
    m_LockCheck = result;
    return result;
}

}  // namespace Run
