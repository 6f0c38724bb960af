/*
 * Rewrites a stored int as a double under the same key, so that a double field constructed
 * afterwards can decode it.
 */
#include "Corvane/Modules/PlayerPrefsFields/PlayerPrefsFields.h"

namespace Corvane {

void DoublePlayerPrefsField::MigrateFromInt(const std::string& fieldName) {
    const std::string key = PlayerPrefsKeys::KeyOf(fieldName);
    if (!engine::PlayerPrefs::HasKey(key)) return;
    // Decode throws before anything is written, leaving the old text.
    const std::int32_t value = PlayerPrefsCodec<std::int32_t>::Decode(
        StringExtensions::Debinarise(engine::PlayerPrefs::GetString(key, PlayerPrefsKeys::c_NullField)));
    engine::PlayerPrefs::SetString(key, StringExtensions::Binarise(engine::NrbfValue(static_cast<double>(value))));
}

}  // namespace Corvane
