#include "Scripts/GameTemplate/SaveSystem/Save.h"

#include "Corvane/Modules/Core/Debug.h"

namespace Hollowmere::GameTemplate::SaveSystem {

void Save::Delete(std::string_view keyName) {
    if (engine::PlayerPrefs::HasKey(keyName)) engine::PlayerPrefs::DeleteKey(keyName);
}

std::string Save::SourceName(std::string_view keyName) { return "[SaveSystem] " + std::string(keyName); }

std::string Save::DamagedKey(std::string_view keyName, int copy) {
    std::string key = std::string(keyName) + std::string(DAMAGED_SUFFIX);
    if (copy > 1) key += "-" + std::to_string(copy);
    return key;
}

void Save::KeepDamaged(std::string_view keyName, const std::string& text, std::string_view what,
                       std::string_view outcome) {
    std::string damagedKey;
    for (int copy = 1;; ++copy) {
        damagedKey = DamagedKey(keyName, copy);
        if (!engine::PlayerPrefs::HasKey(damagedKey) || engine::PlayerPrefs::GetString(damagedKey) == text) break;
    }
    engine::PlayerPrefs::SetString(damagedKey, text);
    Debug::LogWarning("[SaveSystem] The record under \"" + std::string(keyName) + "\" " + std::string(what) +
                      "; it is kept under \"" + damagedKey + "\" and " + std::string(outcome) + ".");
}

}  // namespace Hollowmere::GameTemplate::SaveSystem
