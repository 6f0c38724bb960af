#pragma once
// Records as JSON text through their field lists (engine::JsonRecord): fields by name, missing
// ones keep their defaults, unknown ones are ignored.
//
// Text that is not JSON raises engine::FormatError naming the place it breaks; JSON that is no
// object raises it too. Serialize is for tools: it writes wherever it is told, atomically, making
// the folder first.
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/compat/Errors.h"

namespace Corvane {

class JSONUtils {
public:
    template <class T> static T ParseText(std::string_view text) {
        T record{};
        engine::JsonRecord::FromJson(ParseObject(text), record);
        return record;
    }

    // The text resource at path (none when there is no such resource, or when isResourcePath is
    // false).
    template <class T> static std::optional<T> ParseAsset(std::string_view path, bool isResourcePath) {
        if (!isResourcePath) return std::nullopt;
        const engine::TextAsset* asset = engine::Resources::Load<engine::TextAsset>(path);
        if (!asset) return std::nullopt;
        return ParseText<T>(asset->text());
    }

    // engine::Exception when the file cannot be written.
    template <class T> static void Serialize(const T& record, const std::string& path, bool prettyPrint) {
        WriteText(path, engine::JsonRecord::ToText(record, prettyPrint ? 4 : -1));
    }

private:
    static engine::Json ParseObject(std::string_view text);
    static void WriteText(const std::string& path, const std::string& text);
};

}  // namespace Corvane
