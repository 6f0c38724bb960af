/*
 * Does the type-independent work behind the JSON templates: turning text into a checked object and
 * putting text on disk. Parse errors and failed writes leave as engine exceptions, so callers need
 * not know the JSON library's own types.
 */
#include "Corvane/Modules/Core/JSONUtils.h"

#include "engine/platform/FileIO.h"
#include "engine/platform/Path.h"

namespace Corvane {

engine::Json JSONUtils::ParseObject(std::string_view text) {
    engine::Json json;
    try {
        json = engine::Json::parse(text.begin(), text.end());
    } catch (const engine::Json::parse_error& e) {
        throw engine::FormatError(std::string("[JSONUtils] ") + e.what());
    }
    // Text such as [1, 2] or 5 parses well but has no named fields to fill a record from.
    if (!json.is_object()) throw engine::FormatError("[JSONUtils] the JSON text holds no object");
    return json;
}

void JSONUtils::WriteText(const std::string& path, const std::string& text) {
    const std::string folder = engine::Path::GetDirectoryName(path);
    // A bare file name has no folder part, so there is nothing to create.
    if (!folder.empty() && !engine::FileIO::FolderExists(folder)) {
        if (engine::IoStatus made = engine::FileIO::CreateFolders(folder); !made)
            throw engine::Exception("[JSONUtils] " + made.Error());
    }
    if (engine::IoStatus written = engine::FileIO::WriteAtomically(path, text); !written)
        throw engine::Exception("[JSONUtils] " + written.Error());
}

}  // namespace Corvane
