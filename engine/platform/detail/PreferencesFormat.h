#pragma once
// The preferences file: readable JSON with a version and typed values.
//
//   {
//     "version": 1,
//     "values": {
//       "Coins": { "int": 120 },
//       "Name": { "string": "Ada\nLovelace" },
//       "Volume": { "float": "0.8" }
//     }
//   }
//
// Floats are kept as text in their shortest exact form ("0.8", "-0", "inf", "nan"), so every
// value reads back bit for bit; JSON numbers would pass through double and lose that.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::detail {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

inline constexpr int kPreferencesVersion = 1;

// Keys and strings must be valid UTF-8 (the store checks before it takes them).
std::string EncodePreferences(const PreferenceMap& values);

// An entry whose value is not a valid typed value: the rest of the file still loads.
struct DamagedEntry {
    std::string key;
    std::string text;     // the entry as it stood in the file (compact JSON)
    std::string problem;  // why it was not taken
};

struct DecodedPreferences {
    std::optional<PreferenceMap> values;  // empty when the text as a whole is damaged
    std::string problem;                  // why, when damaged
    std::vector<DamagedEntry> damaged;    // entries left out of `values`
};
DecodedPreferences DecodePreferences(std::string_view text);

std::string FloatToExactText(float value);
std::optional<float> FloatFromExactText(std::string_view text);

}  // namespace engine::detail
