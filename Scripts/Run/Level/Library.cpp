/*
 * Looks up prices and skins by index and reads the player's chosen skins from the saved record. A
 * bad index gives 0 or null instead of reading outside a list.
 */
#include "Scripts/Run/Level/Library.h"

#include "Scripts/Run/Seams/SavedRecord.h"

namespace Run {

namespace {

// The sign is tested before the cast, as a negative id would turn into a huge unsigned one.
template <class T> T* At(const std::vector<engine::Handle<T>>& list, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < list.size() ? list[static_cast<std::size_t>(id)].Get() : nullptr;
}

}  // namespace

int Library::GetSkinPrice(SkinType skinType, int index) const {
    if (skinType == SkinType::CuttingObject) return 0;
    if (index < 0 || static_cast<std::size_t>(index) >= m_ShopCharacterSkinPrices.size()) return 0;
    return m_ShopCharacterSkinPrices[static_cast<std::size_t>(index)];
}

// Without a saved record the first skin, id 0, is used.
int Library::GetLoadedCharacterSkinID() const {
    const Data* data = SavedRecord();
    return data ? data->CurrentSkinCharacterID : 0;
}

int Library::GetLoadedCuttingObjectSkinID() const {
    const Data* data = SavedRecord();
    return data ? data->CurrentSkinCuttingObjectID : 0;
}

CharacterSkinScriptableObject* Library::GetCharacterSkin(int id) const { return At(m_CharacterSkins, id); }
CuttingObjectSkinScriptableObject* Library::GetCuttingObjectSkin(int id) const { return At(m_CuttingObjectSkins, id); }

}  // namespace Run
