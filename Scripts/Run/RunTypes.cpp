/*
 * Links the type names used in content to the C++ types of a run. One call registers the engine
 * and shared module types first, then the run's own components and data assets, and last a method
 * that animation events reach by name. The entries do their work through the template argument and
 * the string beside it; nothing ties the two together except the line itself. A static flag turns
 * repeated calls into no-ops.
 */
#include "Scripts/Run/RunTypes.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"
#include "Corvane/Modules/AudioManager/AudioManagerTypes.h"
#include "Corvane/Modules/BezierCurve/BezierCurveTypes.h"
#include "Corvane/Modules/Pooling/PoolingTypes.h"
#include "Corvane/Widgets/Physics/PhysicsWidgetTypes.h"
#include "Scripts/Game/Audio/AudioEvents.h"
#include "Scripts/Run/Camera/CameraManager.h"
#include "Scripts/Run/Camera/SmoothFollow.h"
#include "Scripts/Run/Character/ChangeClampedValue.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Character/Footsteps.h"
#include "Scripts/Run/Character/InputManager.h"
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Effects/BF_SetInteractiveShaderEffects.h"
#include "Scripts/Run/Effects/FXGrassSpawner.h"
#include "Scripts/Run/Effects/ParticleToTarget.h"
#include "Scripts/Run/Effects/RenderTextureManager.h"
#include "Scripts/Run/Grass/GrassGroupBehaviour.h"
#include "Scripts/Run/Level/LevelBrickScriptableObject.h"
#include "Scripts/Run/Level/LevelCreator.h"
#include "Scripts/Run/Level/LevelInfo.h"
#include "Scripts/Run/Level/LevelManager.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Level/PathSwitcher.h"
#include "Scripts/Run/Level/PhysicsLayerSettings.h"
#include "Scripts/Run/Level/ProceduralGeneration/LevelCreator.h"
#include "Scripts/Run/Level/RandomObstacleController.h"
#include "Scripts/Run/Runway/MultiplierManager.h"
#include "Scripts/Run/Track/TrackTypes.h"
#include "Scripts/Run/Trees/RaftBehaviour.h"
#include "Scripts/Run/Trees/TreeManager.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Messages.h"
#include "engine/ui/UITypes.h"

namespace Run {

void RegisterRunTypes() {
    // The flag has no lock, so calls belong on one thread, as at start-up.
    static bool done = false;
    if (done) return;
    // Set before the registrations rather than after them, so a call made from inside one of them
    // would return at once instead of starting the list again.
    done = true;
    // The engine and shared types are part of this function, so a single call covers them together
    // with the run's own types.
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    // The trigger relays the track pieces name.
    Corvane::RegisterPhysicsWidgetTypes();
    // The runway's tile pool, and its world-space labels and the skins' shop pictures.
    Corvane::RegisterPoolingTypes();
    // The track pieces' paths.
    Corvane::RegisterBezierCurveTypes();
    engine::RegisterUITypes();
    // The sound events the run and the screens play, by the game's event names.
    Corvane::RegisterAudioManagerTypes();
    // The AudioEvents value only carries the enumeration's type to EnumNames; which event it holds
    // does not matter.
    Corvane::AudioManager::RegisterEventEnumeration(EnumNames(AudioEvents{}));
    using engine::SerializedTypes;
    // Built once from the build's macro and passed to each registration written out below, so
    // these types share one module name.
    const std::string module = CORVANE_MODULE;
    // The name in the string starts with Game while the C++ namespace is Run, so one cannot be
    // derived from the other. Renaming a C++ class leaves its string as it is; changing the string
    // breaks the match with content that uses the old name.
    SerializedTypes::Register<GrassColorScriptableObject>("Game.GrassColorScriptableObject", module);
    SerializedTypes::Register<GrassShapeScriptableObject>("Game.GrassShapeScriptableObject", module);
    SerializedTypes::Register<TextureToGridTool>("Game.TextureToGridTool", module);
    SerializedTypes::Register<GrassBehaviour>("Game.GrassBehaviour", module);
    SerializedTypes::Register<GrassShapeBehaviour>("Game.GrassShapeBehaviour", module);
    SerializedTypes::Register<GrassPlacementBehaviour>("Game.GrassPlacementBehaviour", module);
    SerializedTypes::Register<GrassGroupBehaviour>("Game.GrassGroupBehaviour", module);
    // ScaleReset declares no fields of its own, yet it needs an entry so that content can name it
    // as a component.
    SerializedTypes::Register<ScaleReset>("Game.ScaleReset", module);
    // This entry covers the type's name only. Its obstacle list is matched by the string
    // m_Obstacles in the class's VisitFields.
    SerializedTypes::Register<RandomObstacleController>("Game.RandomObstacleController", module);
    SerializedTypes::Register<LevelBrick>("Game.LevelBrick", module);
    SerializedTypes::Register<LevelBuilder>("Game.LevelBuilder", module);
    SerializedTypes::Register<LevelInfo>("Game.LevelInfo", module);
    SerializedTypes::Register<LevelBrickScriptableObject>("Game.LevelBrickScriptableObject", module);
    SerializedTypes::Register<LevelCreator>("Game.LevelCreator", module);
    SerializedTypes::Register<LevelManager>("Game.LevelManager", module);
    SerializedTypes::Register<Library>("Game.Library", module);
    // LevelInfo and LevelCreator each exist twice, once in Run and once in ProceduralGeneration.
    // The longer name keeps the pairs apart, so both the template argument and the string need the
    // extra qualifier.
    SerializedTypes::Register<ProceduralGeneration::LevelInfo>("Game.ProceduralGeneration.LevelInfo", module);
    // A marker without stored fields: its presence on an object is all the content records.
    SerializedTypes::Register<ProceduralGeneration::LevelGenerator>("Game.ProceduralGeneration.LevelGenerator", module);
    SerializedTypes::Register<ProceduralGeneration::LevelCreator>("Game.ProceduralGeneration.LevelCreator", module);
    SerializedTypes::Register<PathSwitcher>("Game.PathSwitcher", module);
    SerializedTypes::Register<PhysicsLayerSettings>("Game.PhysicsLayerSettings", module);
    SerializedTypes::Register<PhysicsLayerSetup>("Game.PhysicsLayerSetup", module);
    SerializedTypes::Register<MultiplierManager>("Game.MultiplierManager", module);
    // The track's types have a registration function of their own, which is why they are not in
    // this list.
    RegisterTrackTypes();
    SerializedTypes::Register<MultiBladeManager>("Game.MultiBladeManager", module);
    SerializedTypes::Register<TreeBehaviour>("Game.TreeBehaviour", module);
    SerializedTypes::Register<TreeManager>("Game.TreeManager", module);
    SerializedTypes::Register<RaftBehaviour>("Game.RaftBehaviour", module);
    SerializedTypes::Register<CuttingObjectBehaviour>("Game.CuttingObjectBehaviour", module);
    // MoveForward, MoveLateral and CharacterController have no include under their own names
    // above; they arrive through other headers. Dropping an include that looks unused can
    // therefore stop this list from compiling.
    SerializedTypes::Register<MoveForward>("Game.MoveForward", module);
    SerializedTypes::Register<MoveLateral>("Game.MoveLateral", module);
    SerializedTypes::Register<ChangeClampedValue>("Game.ChangeClampedValue", module);
    SerializedTypes::Register<CharacterController>("Game.CharacterController", module);
    SerializedTypes::Register<CharacterView>("Game.CharacterView", module);
    SerializedTypes::Register<Ground>("Game.Ground", module);
    SerializedTypes::Register<Footsteps>("Game.Footsteps", module);
    SerializedTypes::Register<InputManager>("Game.InputManager", module);
    SerializedTypes::Register<CharacterModel>("Game.CharacterModel", module);
    SerializedTypes::Register<CameraManager>("Game.CameraManager", module);
    SerializedTypes::Register<SmoothFollow>("Game.SmoothFollow", module);
    SerializedTypes::Register<RenderTextureManager>("Game.RenderTextureManager", module);
    SerializedTypes::Register<BF_SetInteractiveShaderEffects>("Game.BF_SetInteractiveShaderEffects", module);
    SerializedTypes::Register<FXGrassSpawner>("Game.FXGrassSpawner", module);
    SerializedTypes::Register<ParticleToTarget>("Game.ParticleToTarget", module);
    // The run animation's step events call this by name.
    engine::MessageRegistry::Register<Footsteps>("PlayFootsteps", &Footsteps::PlayFootsteps);
}

}  // namespace Run
