#pragma once
// A record kept as XML text (XmlRecord) under one preference key, read back with the policy
// every saved record shares: a stored text is never lost.
//
// Read<T>:
//   - No key: null, nothing logged (a first launch).
//   - A text that cannot be read (not XML, not a T record): it is kept aside, one warning says
//     so, and the answer is null, so the caller starts a fresh record.
//   - A text with values that cannot be read: those keep the record's defaults, and the text as
//     it was is kept aside too (the next store writes over it), with one warning.
// Kept texts go under "<key>_damaged", then "<key>_damaged-2", -3 ...: a later damaged text
// never writes over an earlier one, and the same text is kept once. Warnings and the reader's
// problems begin with the caller's tag ("[SaveSystem]": "[SaveSystem] The record under ...").
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/LoadContext.h"
#include "engine/assets/XmlRecord.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

class StoredXmlRecord {
public:
    static constexpr std::string_view DAMAGED_SUFFIX = "_damaged";

    template <class T> static std::unique_ptr<T> Read(std::string_view keyName, std::string_view tag) {
        if (!PlayerPrefs::HasKey(keyName)) return nullptr;
        const std::string text = PlayerPrefs::GetString(keyName);
        auto record = std::make_unique<T>();
        LoadContext context{std::string(tag) + " " + std::string(keyName)};
        if (!XmlRecord::Read(text, *record, context)) {
            KeepDamaged(keyName, tag, text, "could not be read", "a fresh record starts");
            return nullptr;
        }
        if (context.problems() > 0)
            KeepDamaged(keyName, tag, text, "had fields that could not be read", "they keep their defaults");
        return record;
    }

    template <class T> static void Write(const T& record, std::string_view keyName) {
        PlayerPrefs::SetString(keyName, XmlRecord::Write(record));
    }

    // The key a damaged text is kept under: copy 1 "<key>_damaged", copy n "<key>_damaged-n".
    static std::string DamagedKey(std::string_view keyName, int copy);
    // Keeps `text` under the first free (or identical) damaged key, with one warning.
    static void KeepDamaged(std::string_view keyName, std::string_view tag, const std::string& text,
                            std::string_view what, std::string_view outcome);
};

}  // namespace engine
