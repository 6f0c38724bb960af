#include "Scripts/Run/RunTypes.h"

#include "Scripts/Run/Grass/GrassGroupBehaviour.h"
#include "Scripts/Run/Level/LevelCreator.h"
#include "Scripts/Run/Level/LevelInfo.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Level/RandomObstacleController.h"
#include "Scripts/Run/Seams/MultiplierManager.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"

namespace Run {

void RegisterRunTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    using engine::SerializedTypes;
    const std::string module = "game.run";
    SerializedTypes::Register<GrassColorScriptableObject>("Game.GrassColorScriptableObject", module);
    SerializedTypes::Register<GrassShapeScriptableObject>("Game.GrassShapeScriptableObject", module);
    SerializedTypes::Register<TextureToGridTool>("Game.TextureToGridTool", module);
    SerializedTypes::Register<GrassBehaviour>("Game.GrassBehaviour", module);
    SerializedTypes::Register<GrassShapeBehaviour>("Game.GrassShapeBehaviour", module);
    SerializedTypes::Register<GrassPlacementBehaviour>("Game.GrassPlacementBehaviour", module);
    SerializedTypes::Register<GrassGroupBehaviour>("Game.GrassGroupBehaviour", module);
    SerializedTypes::Register<BezierPath>("Game.BezierPath", module);
    SerializedTypes::Register<ScaleReset>("Game.ScaleReset", module);
    SerializedTypes::Register<RandomObstacleController>("Game.RandomObstacleController", module);
    SerializedTypes::Register<LevelBrick>("Game.LevelBrick", module);
    SerializedTypes::Register<LevelBuilder>("Game.LevelBuilder", module);
    SerializedTypes::Register<LevelInfo>("Game.LevelInfo", module);
    SerializedTypes::Register<LevelCreator>("Game.LevelCreator", module);
    SerializedTypes::Register<LevelManager>("Game.LevelManager", module);
    SerializedTypes::Register<Library>("Game.Library", module);
    SerializedTypes::Register<MultiplierManager>("Game.MultiplierManager", module);
}

}  // namespace Run
