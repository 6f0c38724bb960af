#include "Scripts/GameTemplate/SaveSystem/Save.h"

#include "Corvane/Modules/Core/Debug.h"

namespace Hollowmere::GameTemplate::SaveSystem {

void Save::Delete(std::string_view keyName) {
    if (engine::PlayerPrefs::HasKey(keyName)) engine::PlayerPrefs::DeleteKey(keyName);
}

std::string Save::SourceName(std::string_view keyName) { return "[SaveSystem] " + std::string(keyName); }

void Save::KeepDamaged(std::string_view keyName, const std::string& text) {
    const std::string damagedKey = std::string(keyName) + std::string(DAMAGED_SUFFIX);
    engine::PlayerPrefs::SetString(damagedKey, text);
    Debug::LogWarning("[SaveSystem] The record under \"" + std::string(keyName) +
                      "\" could not be read; it is kept under \"" + damagedKey + "\" and a fresh record starts.");
}

}  // namespace Hollowmere::GameTemplate::SaveSystem
