/*
 * Removes a stored text by key; the current record in memory is not touched.
 */
#include "Scripts/GameTemplate/SaveSystem/Save.h"

namespace Hollowmere::GameTemplate::SaveSystem {

void Save::Delete(std::string_view keyName) {
    if (engine::PlayerPrefs::HasKey(keyName)) engine::PlayerPrefs::DeleteKey(keyName);
}

}  // namespace Hollowmere::GameTemplate::SaveSystem
