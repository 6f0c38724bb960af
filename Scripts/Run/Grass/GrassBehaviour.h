/*
 * Holds a patch's assets, its scene handles and the property block built from them. Awake runs
 * Initialize, which fills the block and then readies the grid; the colour and shape setters go
 * through it again. The derived classes use an enum value as an index into their lists, and the
 * inherited obstacle lists are read with that same index, so the lists of one patch must share one
 * order. The enum name tables at the end pair each value with its text.
 */
#pragma once
// A grass patch: the grass shader's values on its surface and its cut grid. The two variants
// below can be re-shaped or moved when a level is built from a seed.
#include <vector>

#include "Corvane/Modules/SeededRandom/LehmerRandom.h"
#include "Scripts/Run/Grass/GrassColorScriptableObject.h"
#include "Scripts/Run/Grass/GrassShapeScriptableObject.h"
#include "Scripts/Run/Grass/TextureToGridTool.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Run {

class GrassBehaviour : public engine::Component {
public:
    engine::Handle<GrassColorScriptableObject> m_GrassColorScriptableObject;
    engine::Handle<GrassShapeScriptableObject> m_GrassShapeScriptableObject;
    // GrassGroupBehaviour::Randomize skips the patch when this is false; a direct call to
    // Randomize does not test it.
    bool m_CanRandomize = true;
    bool m_ChangeGrassColor = false;
    // May be null: the patch then cuts nothing, counts 0 cells and is never perfect.
    engine::Handle<TextureToGridTool> m_TextureToGridTool;
    engine::Handle<engine::MeshRenderer> m_Renderer;
    engine::Handle<engine::Transform> m_ObstacleTransform;
    // Entry k is the pose for variant k. If it is null or absent, the obstacle stays put and a
    // warning is logged.
    std::vector<engine::Handle<engine::Transform>> m_ObstaclePosition;
    engine::Handle<engine::Transform> m_SpecialObstacleTransform;
    std::vector<engine::Vector3> m_SpecialObstacleLocalRotations;

    static int SHADER_COLOR_ID();
    static int SHADER_GROUND_COLOR_ID();
    static int SHADER_SHADOW_COLOR_ID();
    static int SHADER_PROJECTED_SHADOW_COLOR_ID();
    static int SHADER_GRASS_TEXTURE_ID();
    static int SHADER_GROUND_TEXTURE_ID();
    static int SHADER_NO_GRASS_TEXTURE_ID();
    static int SHADER_GRASS_CUT_VALUE_ID();

    void VisitFields(engine::FieldVisitor& v) {
        v("m_GrassColorScriptableObject", m_GrassColorScriptableObject);
        v("m_GrassShapeScriptableObject", m_GrassShapeScriptableObject);
        v("m_CanRandomize", m_CanRandomize);
        v("m_ChangeGrassColor", m_ChangeGrassColor);
        v("m_TextureToGridTool", m_TextureToGridTool);
        v("m_Renderer", m_Renderer);
        v("m_ObstacleTransform", m_ObstacleTransform);
        v("m_ObstaclePosition", m_ObstaclePosition);
        v("m_SpecialObstacleTransform", m_SpecialObstacleTransform);
        v("m_SpecialObstacleLocalRotations", m_SpecialObstacleLocalRotations);
    }

    void Awake() override { Initialize(); }

    void Initialize();
    void SetPropertyBlock();
    void ReinitPosition();
    int ChangeTextureCoordsValueInCircle(engine::Vector3 position, float radius,
                                         std::vector<engine::Vector2>& positions, std::vector<engine::Color>& colors);
    bool IsPerfectCutting();
    // The plain patch has no variants and draws no number, so it leaves the seeded sequence where
    // it was.
    virtual void Randomize(Corvane::LehmerRandom& random) { (void)random; }
    void SetColor(GrassColorScriptableObject* asset);
    void SetGrassShape(GrassShapeScriptableObject* asset);

    const engine::MaterialPropertyBlock& MaterialPropertyBlock() const { return m_MaterialPropertyBlock; }
    bool ChangeGrassColor() const { return m_ChangeGrassColor; }
    bool CanRandomize() const { return m_CanRandomize; }
    // The first call after Initialize makes the grid read its mask pixels, so it can cost more
    // than a plain getter.
    int GrassPointMax() const;

protected:
    // The obstacle that travels with a variant takes the pose of entry `index`.
    void SetObstaclePositionAndRotation(int index);

    engine::MaterialPropertyBlock m_MaterialPropertyBlock;
};

class GrassShapeBehaviour : public GrassBehaviour {
public:
    // The values index m_GrassShapeScriptableObjects, so the asset for Right comes first.
    enum class Shape { Right = 0, Left = 1 };

    // SetShape(int) applies an index without storing it here.
    Shape m_Shape = Shape::Right;
    std::vector<engine::Handle<GrassShapeScriptableObject>> m_GrassShapeScriptableObjects;

    void VisitFields(engine::FieldVisitor& v) {
        // Without this call the visitor would not see the inherited fields.
        GrassBehaviour::VisitFields(v);
        v("m_Shape", m_Shape);
        v("m_GrassShapeScriptableObjects", m_GrassShapeScriptableObjects);
    }

    void Randomize(Corvane::LehmerRandom& random) override;
    void SetShape(int index);
    void SetShape() { SetShape(static_cast<int>(m_Shape)); }
    // The opposite of the authored shape, however often it is called.
    void Flip();
};

class GrassPlacementBehaviour : public GrassBehaviour {
public:
    // Left is 0 here but 1 in GrassShapeBehaviour::Shape, so obstacle lists cannot be copied
    // between the two kinds of patch without reordering.
    enum class PlacementPosition { Left = 0, Middle = 1, Right = 2 };

    PlacementPosition m_PlacementPosition = PlacementPosition::Middle;
    engine::Handle<engine::Transform> m_GrassTransform;
    std::vector<engine::Handle<engine::Transform>> m_GrassPositions;

    void VisitFields(engine::FieldVisitor& v) {
        GrassBehaviour::VisitFields(v);
        v("m_PlacementPosition", m_PlacementPosition);
        v("m_GrassTransform", m_GrassTransform);
        v("m_GrassPositions", m_GrassPositions);
    }

    void Randomize(Corvane::LehmerRandom& random) override;
    void SetPositionAndRotation(int index);
    void SetPositionAndRotation() { SetPositionAndRotation(static_cast<int>(m_PlacementPosition)); }
    PlacementPosition GetPlacementPosition() const { return m_PlacementPosition; }
};

// The argument only selects the overload by its enum type; its value is unused.
inline std::span<const engine::EnumName> EnumNames(GrassShapeBehaviour::Shape) {
    // Static storage keeps the array alive after the return, as the span only points into it.
    static constexpr engine::EnumName names[] = {{"Right", GrassShapeBehaviour::Shape::Right},
                                                 {"Left", GrassShapeBehaviour::Shape::Left}};
    return names;
}

inline std::span<const engine::EnumName> EnumNames(GrassPlacementBehaviour::PlacementPosition) {
    using P = GrassPlacementBehaviour::PlacementPosition;
    static constexpr engine::EnumName names[] = {{"Left", P::Left}, {"Middle", P::Middle}, {"Right", P::Right}};
    return names;
}

}  // namespace Run
