/*
 * Turns a preference map into versioned JSON text and back. Encoding wraps each value in an object
 * whose single member names its type, and decoding uses that name to choose the check and the
 * conversion. Damage is handled at two levels: a bad root, version or `values` object rejects the
 * whole text, while a bad entry is set aside with its reason and the others still load.
 */
#include "engine/platform/detail/PreferencesFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine::detail {
namespace {

using nlohmann::json;

// These names are part of the file format: after a change here, entries already saved would be
// reported as an unknown type.
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// Why one entry does not hold a valid typed value, or "" when it does.
std::string ReadEntry(const json& entry, PreferenceValue& out) {
    if (!entry.is_object() || entry.size() != 1) return "not an object with exactly one typed member";
    const auto member = entry.begin();
    const std::string& type = member.key();
    const json& value = member.value();
    if (type == kInt) {
        if (!value.is_number_integer()) return "an int that is not a whole number";
        const auto v = value.get<std::int64_t>();
        // Values above the signed 64-bit range must be caught while unsigned: 18446744073709551615
        // turns into -1 in `v` and would pass the check below.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return "an int out of range";
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return "an int out of range";
        out = static_cast<int>(v);
        return {};
    }
    if (type == kFloat) {
        if (!value.is_string()) return "a float that is not text";
        const std::optional<float> f = FloatFromExactText(value.get_ref<const std::string&>());
        if (!f) return "a float that does not parse";
        out = *f;
        return {};
    }
    if (type == kString) {
        if (!value.is_string()) return "a string that is not text";
        out = value.get<std::string>();
        return {};
    }
    return "an unknown type \"" + type + "\"";
}

}  // namespace

std::string FloatToExactText(float value) {
    char buffer[64];
    // Without a precision argument to_chars writes the shortest text that reads back as the same
    // float. It adds no terminator, so the length comes from `result.ptr`.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<float> FloatFromExactText(std::string_view text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The number must fill the whole text: "0.8x" stops at the x and is refused. Empty text and
    // values too large for a float, such as "1e99", fail through `ec`.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::string EncodePreferences(const PreferenceMap& values) {
    json entries = json::object();
    for (const auto& [key, value] : values) {
        json entry = json::object();
        if (const int* i = std::get_if<int>(&value))
            entry[kInt] = *i;
        else if (const float* f = std::get_if<float>(&value))
            entry[kFloat] = FloatToExactText(*f);
        else
            entry[kString] = std::get<std::string>(value);
        entries[key] = std::move(entry);
    }
    json root = json::object();
    root["version"] = kPreferencesVersion;
    root["values"] = std::move(entries);
    // dump throws on a string that is not valid UTF-8, which is why the caller has to check first.
    return root.dump(2) + "\n";
}

DecodedPreferences DecodePreferences(std::string_view text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        return {std::nullopt, std::string("not valid JSON (") + e.what() + ")", {}};
    }
    if (!root.is_object()) return {std::nullopt, "the top level is not an object", {}};
    const auto version = root.find("version");
    // A version written as 1.0 is a floating-point number in JSON and counts as missing.
    if (version == root.end() || !version->is_number_integer()) return {std::nullopt, "no version number", {}};
    if (version->get<std::int64_t>() != kPreferencesVersion)
        return {std::nullopt,
                "version " + version->dump() + " is not the supported version " + std::to_string(kPreferencesVersion),
                {}};
    const auto entries = root.find("values");
    if (entries == root.end() || !entries->is_object()) return {std::nullopt, "no \"values\" object", {}};
    // `values` holds an empty map from here on, so a file without entries differs from a damaged
    // one, where it is nullopt.
    DecodedPreferences decoded{PreferenceMap{}, {}, {}};
    for (const auto& [key, entry] : entries->items()) {
        PreferenceValue value;
        const std::string problem = ReadEntry(entry, value);
        if (problem.empty())
            decoded.values->emplace(key, std::move(value));
        else
            decoded.damaged.push_back({key, entry.dump(), problem});
    }
    return decoded;
}

}  // namespace engine::detail
