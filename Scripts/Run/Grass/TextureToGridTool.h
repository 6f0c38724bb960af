#pragma once
// A patch's mask sampled into a coarse grid (m_Resolution cells per world unit) that the cutting
// tool clears cell by cell. Cell (i, j) stands at
//   x = m_PositionX - m_Scale.x / 2 + i * m_Scale.x / (lengthX - 1)   (z likewise with y),
// so the first and last cells lie on the patch's edges. 1 = grass still to cut.
//
// A grid less than two cells wide or long has no cell spacing: it is left empty (nothing to
// cut, never perfect) with one warning, and so is a patch without a mask.
//
// Initialize takes the patch's size and textures at once but reads the pixels only when a cell
// or a count is first asked for: a patch being built is initialized again with each colour and
// shape it is given, and only the last of them is ever cut.
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

namespace Run {

class TextureToGridTool : public engine::Component {
public:
    engine::Handle<engine::MeshRenderer> m_GrassRenderer;
    int m_Resolution = 3;
    float m_PerfectCuttingPercentage = 100.0f;

    static int SHADER_NO_GRASS_TEXTURE_ID();
    static int SHADER_GRASS_TEXTURE_ID();

    void VisitFields(engine::FieldVisitor& v) {
        v("m_GrassRenderer", m_GrassRenderer);
        v("m_Resolution", m_Resolution);
        v("m_PerfectCuttingPercentage", m_PerfectCuttingPercentage);
    }

    void Initialize();
    void ReinitPosition();
    // Clears the grass cells strictly inside the circle (p.y ignored), appending their world
    // (x, z) and colours in cut order (i outer, j inner); returns how many were cut.
    int GetTextureCoordValueChanged(engine::Vector3 position, float radius, std::vector<engine::Vector2>& positions,
                                    std::vector<engine::Color>& colors);
    // True once, the first time the cut share reaches m_PerfectCuttingPercentage.
    bool IsPerfectCutting();

    std::optional<engine::Vector2Int> WorldToGrid(engine::Vector2 xz) const;

    int GrassPointMax() const {
        SampleIfPending();
        return m_GrassPointMax;
    }
    int GrassPointCutting() const { return m_GrassPointCutting; }
    int lengthX() const { return m_TextureValuesLengthX; }
    int lengthY() const { return m_TextureValuesLengthY; }
    int CellValue(int i, int j) const {
        SampleIfPending();
        return m_TextureValues[Index(i, j)];
    }
    engine::Color CellColor(int i, int j) const {
        SampleIfPending();
        return m_TextureGrassColors[Index(i, j)];
    }
    engine::Vector2 CellWorldPosition(int i, int j) const;

private:
    std::size_t Index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(m_TextureValuesLengthY) +
               static_cast<std::size_t>(j);
    }
    void CreateGridWithTexturePixels();
    void SampleIfPending() const {
        if (m_samplePending) SampleTextures();
    }
    // Fills the cells from the textures Initialize took.
    void SampleTextures() const;
    // The rows [first, end) that may hold a cell within radius of z along the patch.
    std::pair<int, int> RowsNear(float z, float radius) const;

    // The cells and their count are filled on first use (see above).
    mutable std::vector<int> m_TextureValues;
    mutable std::vector<engine::Color> m_TextureGrassColors;
    mutable int m_GrassPointMax = 0;
    mutable bool m_samplePending = false;
    engine::Handle<engine::Texture2D> m_mask;
    engine::Handle<engine::Texture2D> m_colors;
    int m_GrassPointCutting = 0;
    bool m_LockCheck = false;
    engine::Vector2 m_Scale;
    engine::Vector3 m_Position;
    float m_PositionX = 0.0f;
    float m_PositionZ = 0.0f;
    int m_TextureValuesLengthX = 0;
    int m_TextureValuesLengthY = 0;
};

}  // namespace Run
