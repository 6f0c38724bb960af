/*
 * Fills the engine's table of serialized types with the scripts a track is built from. A single
 * function runs straight through: it first lets the swoop, shaker and flash modules register their
 * own types, then pairs one C++ class at a time with the text name content uses for it. Nothing is
 * kept here between calls; the result lives in SerializedTypes. The list has to be extended by
 * hand, because a class that is included but has no Register line gets no name from this function.
 */
#include "Scripts/Run/Track/TrackTypes.h"

#include "Corvane/Modules/Swoop/SwoopTypes.h"
#include "Corvane/Widgets/Flash/FlashTypes.h"
#include "Corvane/Widgets/Shaker/ShakerTypes.h"
#include "Scripts/Run/Blades/CuttingObjectSizeBehaviour.h"
#include "Scripts/Run/Blades/Rotator.h"
#include "Scripts/Run/Runway/Chest.h"
#include "Scripts/Run/Runway/ChestBehaviour.h"
#include "Scripts/Run/Runway/ChestController.h"
#include "Scripts/Run/Runway/EndLevelCollectibleCurrencyController.h"
#include "Scripts/Run/Runway/EndLevelCollectibleCurrencyGroup.h"
#include "Scripts/Run/Runway/EndLevelCollectibleCurrencyPart.h"
#include "Scripts/Run/Runway/EndLevelHelicopterBehaviour.h"
#include "Scripts/Run/Runway/FXEndBehaviour.h"
#include "Scripts/Run/Runway/LevelPerformance.h"
#include "Scripts/Run/Runway/MultiplierPartGenerator.h"
#include "Scripts/Run/Runway/PoolManager.h"
#include "Scripts/Run/Skins/CharacterSkin.h"
#include "Scripts/Run/Skins/CuttingObjectSkin.h"
#include "Scripts/Run/Skins/SkinScriptableObject.h"
#include "Scripts/Run/Track/BumperBehaviour.h"
#include "Scripts/Run/Track/CheckLimitDistance.h"
#include "Scripts/Run/Track/ContextualEvents.h"
#include "Scripts/Run/Track/CurrencyBehaviour.h"
#include "Scripts/Run/Track/FinishLineBehaviour.h"
#include "Scripts/Run/Track/HelicopterBehaviour.h"
#include "Scripts/Run/Track/KeyBehaviour.h"
#include "Scripts/Run/Track/KeyBrickManager.h"
#include "Scripts/Run/Track/KeyLevelBrick.h"
#include "Scripts/Run/Track/ObstacleBehaviour.h"
#include "Scripts/Run/Track/ResetCuttingObjectPerfectCutting.h"
#include "engine/assets/SerializedTypes.h"

namespace Run {

// Has to run before content that uses these names is loaded, since the loader can only match a
// name that is already registered. The text name and the template argument are independent: each
// name here is "Game." plus the class name, although the classes live in namespace Run. Renaming
// or moving a class therefore leaves content intact as long as its string stays the same, while
// changing a string breaks content that still carries the old one.
void RegisterTrackTypes() {
    using engine::SerializedTypes;
    // Built once and shared by the Register calls below, so that these types are all filed under
    // the same module.
    const std::string module = CORVANE_MODULE;
    // These three take no module argument, so the string above has no influence on how they
    // register their types.
    Corvane::RegisterSwoopTypes();
    Corvane::RegisterShakerTypes();
    Corvane::RegisterFlashTypes();
    // This class, like CollectibleBehaviour below, has no header of its own in the include list;
    // it arrives through one of the others, so pruning includes can break this line.
    SerializedTypes::Register<DetectionBehaviour>("Game.DetectionBehaviour", module);
    SerializedTypes::Register<ObstacleBehaviour>("Game.ObstacleBehaviour", module);
    SerializedTypes::Register<BumperBehaviour>("Game.BumperBehaviour", module);
    SerializedTypes::Register<CollectibleBehaviour>("Game.CollectibleBehaviour", module);
    SerializedTypes::Register<CurrencyBehaviour>("Game.CurrencyBehaviour", module);
    SerializedTypes::Register<KeyBehaviour>("Game.KeyBehaviour", module);
    SerializedTypes::Register<KeyLevelBrick>("Game.KeyLevelBrick", module);
    SerializedTypes::Register<KeyBrickManager>("Game.KeyBrickManager", module);
    SerializedTypes::Register<ContextualEvents>("Game.ContextualEvents", module);
    SerializedTypes::Register<HelicopterBehaviour>("Game.HelicopterBehaviour", module);
    SerializedTypes::Register<FinishLineBehaviour>("Game.FinishLineBehaviour", module);
    SerializedTypes::Register<ResetCuttingObjectPerfectCutting>("Game.ResetCuttingObjectPerfectCutting", module);
    SerializedTypes::Register<CheckLimitDistance>("Game.CheckLimitDistance", module);
    SerializedTypes::Register<EndLevelHelicopterBehaviour>("Game.EndLevelHelicopterBehaviour", module);
    // Also declared in a header with another name, as is GoldenChest below.
    SerializedTypes::Register<MultiplierPart>("Game.MultiplierPart", module);
    SerializedTypes::Register<Chest>("Game.Chest", module);
    SerializedTypes::Register<GoldenChest>("Game.GoldenChest", module);
    SerializedTypes::Register<ChestController>("Game.ChestController", module);
    SerializedTypes::Register<ChestBehaviour>("Game.ChestBehaviour", module);
    SerializedTypes::Register<MultiplierPartGenerator>("Game.MultiplierPartGenerator", module);
    SerializedTypes::Register<PoolManager>("Game.PoolManager", module);
    SerializedTypes::Register<EndLevelCollectibleCurrencyController>("Game.EndLevelCollectibleCurrencyController",
                                                                     module);
    SerializedTypes::Register<EndLevelCollectibleCurrencyGroup>("Game.EndLevelCollectibleCurrencyGroup", module);
    SerializedTypes::Register<EndLevelCollectibleCurrencyPart>("Game.EndLevelCollectibleCurrencyPart", module);
    SerializedTypes::Register<FXEndBehaviour>("Game.FXEndBehaviour", module);
    SerializedTypes::Register<LevelPerformance>("Game.LevelPerformance", module);
    SerializedTypes::Register<Rotator>("Game.Rotator", module);
    SerializedTypes::Register<CuttingObjectSizeBehaviour>("Game.CuttingObjectSizeBehaviour", module);
    // The skin parts have separate names, so content picks the exact class to create by its
    // string.
    SerializedTypes::Register<SkinPart>("Game.SkinPart", module);
    SerializedTypes::Register<CharacterSkinPart>("Game.CharacterSkinPart", module);
    SerializedTypes::Register<CuttingObjectSkinPart>("Game.CuttingObjectSkinPart", module);
    // The skin data objects go through the same Register call as the parts; no separate step is
    // needed for them here.
    SerializedTypes::Register<CharacterSkinScriptableObject>("Game.CharacterSkinScriptableObject", module);
    SerializedTypes::Register<CuttingObjectSkinScriptableObject>("Game.CuttingObjectSkinScriptableObject", module);
    // In-game and shop skins are distinct types for both the character and the cutting object,
    // which makes four entries; a new variant needs its own.
    SerializedTypes::Register<InGameCharacterSkin>("Game.InGameCharacterSkin", module);
    SerializedTypes::Register<ShopCharacterSkin>("Game.ShopCharacterSkin", module);
    SerializedTypes::Register<InGameCuttingObjectSkin>("Game.InGameCuttingObjectSkin", module);
    SerializedTypes::Register<ShopCuttingObjectSkin>("Game.ShopCuttingObjectSkin", module);
}

}  // namespace Run
