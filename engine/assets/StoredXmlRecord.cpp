/*
 * Finds a preference key for a record text that failed to read, stores the text there and logs
 * where it went.
 */
#include "engine/assets/StoredXmlRecord.h"

#include "engine/core/Log.h"

namespace engine {

std::string StoredXmlRecord::DamagedKey(std::string_view keyName, int copy) {
    std::string key = std::string(keyName) + std::string(DAMAGED_SUFFIX);
    if (copy > 1) key += "-" + std::to_string(copy);
    return key;
}

void StoredXmlRecord::KeepDamaged(std::string_view keyName, std::string_view tag, const std::string& text,
                                  std::string_view what, std::string_view outcome) {
    std::string damagedKey;
    // Stops at the first key that is free or already holds this same text: with "_damaged" and
    // "_damaged-2" taken by other texts, copy 3 is used.
    for (int copy = 1;; ++copy) {
        damagedKey = DamagedKey(keyName, copy);
        if (!PlayerPrefs::HasKey(damagedKey) || PlayerPrefs::GetString(damagedKey) == text) break;
    }
    PlayerPrefs::SetString(damagedKey, text);
    Log::Warning(std::string(tag) + " The record under \"" + std::string(keyName) + "\" " + std::string(what) +
                 "; it is kept under \"" + damagedKey + "\" and " + std::string(outcome) + ".");
}

}  // namespace engine
