/*
 * Writes a patch's colours, textures and mask into its renderer's property block, then has the cut
 * grid initialize itself. Changing the colour or shape asset here ends in Initialize, so what is
 * drawn and what can be cut stay in step. Cuts and counts are passed on to the grid, and cut cells
 * take the tint unless the patch is a motif. The two derived classes pick a variant by index, and
 * the same index selects the obstacle poses.
 */
#include "Scripts/Run/Grass/GrassBehaviour.h"

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/SeededRandom/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

namespace Run {

using engine::Shader;

// Each generated getter looks its id up on the first call and keeps it in a function-local static,
// so the lookup runs once and not before it is needed.
#define GRASS_SHADER_ID(fn, text)                         \
    int GrassBehaviour::fn() {                            \
        static const int id = Shader::PropertyToID(text); \
        return id;                                        \
    }
GRASS_SHADER_ID(SHADER_COLOR_ID, "_Color")
GRASS_SHADER_ID(SHADER_GROUND_COLOR_ID, "_GroundColor")
GRASS_SHADER_ID(SHADER_SHADOW_COLOR_ID, "_SelfShadowColor")
GRASS_SHADER_ID(SHADER_PROJECTED_SHADOW_COLOR_ID, "_ProjectedShadowColor")
GRASS_SHADER_ID(SHADER_GRASS_TEXTURE_ID, "_MainTex")
GRASS_SHADER_ID(SHADER_GROUND_TEXTURE_ID, "_GroundTex")
GRASS_SHADER_ID(SHADER_NO_GRASS_TEXTURE_ID, "_NoGrassTex")
GRASS_SHADER_ID(SHADER_GRASS_CUT_VALUE_ID, "_GrassCut")
#undef GRASS_SHADER_ID

void GrassBehaviour::Initialize() {
    // Order matters: the grid takes its mask and colour textures from its own renderer's property
    // block, so the block has to be written first. With the two steps swapped, a grid on the same
    // renderer would be built from the previous asset's textures.
    SetPropertyBlock();
    if (TextureToGridTool* grid = m_TextureToGridTool.Get()) grid->Initialize();
}

void GrassBehaviour::SetPropertyBlock() {
    engine::MeshRenderer* renderer = m_Renderer.Get();
    if (!renderer) return;
    // Starting from the renderer's present block keeps values put there by other code; without a
    // colour asset the earlier colours stay as they were.
    renderer->GetPropertyBlock(m_MaterialPropertyBlock);
    if (const GrassColorScriptableObject* colors = m_GrassColorScriptableObject.Get()) {
        m_MaterialPropertyBlock.SetColor(SHADER_COLOR_ID(), colors->ColorTint);
        m_MaterialPropertyBlock.SetColor(SHADER_GROUND_COLOR_ID(), colors->GroundColorTint);
        m_MaterialPropertyBlock.SetColor(SHADER_SHADOW_COLOR_ID(), colors->ShadowColor);
        m_MaterialPropertyBlock.SetColor(SHADER_PROJECTED_SHADOW_COLOR_ID(), colors->ProjectedShadowColor);
        m_MaterialPropertyBlock.SetTexture(SHADER_GRASS_TEXTURE_ID(), colors->ColorGrass.Get());
        m_MaterialPropertyBlock.SetTexture(SHADER_GROUND_TEXTURE_ID(), colors->GroundTexture.Get());
        m_MaterialPropertyBlock.SetFloat(SHADER_GRASS_CUT_VALUE_ID(), colors->IsMotif ? 0.0f : 1.0f);
    }
    const GrassShapeScriptableObject* shape = m_GrassShapeScriptableObject.Get();
    // A patch without a shape asset gets a null mask here, not the mask of an earlier shape.
    m_MaterialPropertyBlock.SetTexture(SHADER_NO_GRASS_TEXTURE_ID(), shape ? shape->NoGrassTexture.Get() : nullptr);
    renderer->SetPropertyBlock(m_MaterialPropertyBlock);
}

void GrassBehaviour::ReinitPosition() {
    if (TextureToGridTool* grid = m_TextureToGridTool.Get()) grid->ReinitPosition();
}

int GrassBehaviour::ChangeTextureCoordsValueInCircle(engine::Vector3 position, float radius,
                                                     std::vector<engine::Vector2>& positions,
                                                     std::vector<engine::Color>& colors) {
    TextureToGridTool* grid = m_TextureToGridTool.Get();
    if (!grid) return 0;
    // The caller's lists may already hold cells of other patches, so tinting starts at this entry.
    // With 5 colours present and 3 cells cut, entries 5 to 7 change and 0 to 4 stay.
    const std::size_t first = colors.size();
    const int count = grid->GetTextureCoordValueChanged(position, radius, positions, colors);
    const GrassColorScriptableObject* asset = m_GrassColorScriptableObject.Get();
    // A motif, or a patch without a colour asset, keeps the colours the grid supplied.
    if (asset && !asset->IsMotif)
        for (std::size_t k = first; k < colors.size(); ++k) colors[k] = asset->ColorTint;
    return count;
}

bool GrassBehaviour::IsPerfectCutting() {
    TextureToGridTool* grid = m_TextureToGridTool.Get();
    return grid && grid->IsPerfectCutting();
}

void GrassBehaviour::SetColor(GrassColorScriptableObject* asset) {
    m_GrassColorScriptableObject = asset;
    Initialize();
}

void GrassBehaviour::SetGrassShape(GrassShapeScriptableObject* asset) {
    m_GrassShapeScriptableObject = asset;
    Initialize();
}

int GrassBehaviour::GrassPointMax() const {
    const TextureToGridTool* grid = m_TextureToGridTool.Get();
    return grid ? grid->GrassPointMax() : 0;
}

void GrassBehaviour::SetObstaclePositionAndRotation(int index) {
    // A negative index becomes a huge unsigned value here, so the bounds tests below reject it
    // along with indexes past the end.
    const auto at = static_cast<std::size_t>(index);
    if (engine::Transform* obstacle = m_ObstacleTransform.Get()) {
        engine::Transform* pose = at < m_ObstaclePosition.size() ? m_ObstaclePosition[at].Get() : nullptr;
        if (pose)
            obstacle->SetPositionAndRotation(pose->position(), pose->rotation());
        else
            Debug::LogWarningCat("[Grass] ", gameObject()->name(), ": no obstacle pose for variant ", index);
    }
    // This obstacle only turns, relative to its parent; its position is left alone.
    if (engine::Transform* special = m_SpecialObstacleTransform.Get()) {
        if (at < m_SpecialObstacleLocalRotations.size())
            special->SetLocalRotation(engine::Quaternion::Euler(m_SpecialObstacleLocalRotations[at]));
        else
            Debug::LogWarningCat("[Grass] ", gameObject()->name(), ": no special obstacle rotation for variant ",
                                 index);
    }
}

void GrassShapeBehaviour::Randomize(Corvane::LehmerRandom& random) {
    SetShape(Corvane::Maths::Random::RandomIndex(2, random));
}

void GrassShapeBehaviour::SetShape(int index) {
    // The obstacles move before the asset check, so they follow the index even when no shape asset
    // exists for it.
    SetObstaclePositionAndRotation(index);
    const auto at = static_cast<std::size_t>(index);
    if (at >= m_GrassShapeScriptableObjects.size()) {
        Debug::LogWarningCat("[Grass] ", gameObject()->name(), ": no shape asset for shape ", index);
        return;
    }
    m_GrassShapeScriptableObject = m_GrassShapeScriptableObjects[at];
    if (engine::MeshRenderer* renderer = m_Renderer.Get()) {
        const GrassShapeScriptableObject* shape = m_GrassShapeScriptableObject.Get();
        m_MaterialPropertyBlock.SetTexture(SHADER_NO_GRASS_TEXTURE_ID(), shape ? shape->NoGrassTexture.Get() : nullptr);
        renderer->SetPropertyBlock(m_MaterialPropertyBlock);
    }
    // The grid must take the new mask too, or the cells would still follow the old shape.
    Initialize();
}

void GrassShapeBehaviour::Flip() { SetShape(static_cast<int>(m_Shape == Shape::Left ? Shape::Right : Shape::Left)); }

void GrassPlacementBehaviour::Randomize(Corvane::LehmerRandom& random) {
    const int index = Corvane::Maths::Random::RandomIndex(3, random);
    // Drawing 1, Middle, moves neither the grass nor the obstacles: the patch stays where it
    // stands.
    if (index != static_cast<int>(PlacementPosition::Middle)) SetPositionAndRotation(index);
}

void GrassPlacementBehaviour::SetPositionAndRotation(int index) {
    const auto at = static_cast<std::size_t>(index);
    engine::Transform* pose = at < m_GrassPositions.size() ? m_GrassPositions[at].Get() : nullptr;
    engine::Transform* grass = m_GrassTransform.Get();
    if (grass && pose)
        grass->SetPositionAndRotation(pose->position(), pose->rotation());
    else if (grass)
        Debug::LogWarningCat("[Grass] ", gameObject()->name(), ": no grass pose for placement ", index);
    SetObstaclePositionAndRotation(index);
}

}  // namespace Run
