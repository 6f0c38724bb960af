#pragma once
// The skins the saved record equips, from the library. A saved id past the library's skins
// (content with fewer skins than the record knows) gives nullptr, with a warning: the model
// stays bare rather than wearing a skin the player never chose.
#include "Scripts/Run/Skins/SkinScriptableObject.h"

namespace Run {

CharacterSkinScriptableObject* EquippedCharacterSkin();
CuttingObjectSkinScriptableObject* EquippedCuttingObjectSkin();

}  // namespace Run
