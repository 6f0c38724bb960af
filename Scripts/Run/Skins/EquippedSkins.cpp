/*
 * Asks the library for the loaded skin id and then for the skin with that id, through one template
 * that takes both getters as member pointers.
 */
#include "Scripts/Run/Skins/EquippedSkins.h"

#include <string>

#include "Corvane/Modules/Core/Debug.h"
#include "Scripts/Run/Level/Library.h"

namespace Run {

namespace {

template <class SkinT>
SkinT* Equipped(SkinT* (Library::*get)(int) const, int (Library::*id)() const, const char* kind) {
    const Library* library = Library::Instance();
    // A missing library gives nullptr silently; the warning is kept for an id, say 7, that finds
    // no skin.
    if (!library) return nullptr;
    const int equipped = (library->*id)();
    SkinT* skin = (library->*get)(equipped);
    if (!skin)
        Debug::LogWarning(std::string("[Skin] No ") + kind + " skin " + std::to_string(equipped) + " in the library");
    return skin;
}

}  // namespace

CharacterSkinScriptableObject* EquippedCharacterSkin() {
    return Equipped(&Library::GetCharacterSkin, &Library::GetLoadedCharacterSkinID, "character");
}

CuttingObjectSkinScriptableObject* EquippedCuttingObjectSkin() {
    return Equipped(&Library::GetCuttingObjectSkin, &Library::GetLoadedCuttingObjectSkinID, "cutting-tool");
}

}  // namespace Run
