/*
 * Copies a folder tree and can give the copied ".meta" files fresh identifiers. Copy first refuses
 * a target inside the source, then CopyTree handles one folder per call: it creates the target,
 * copies the files and calls itself for the sub-folders. A failed file operation ends the walk
 * with an exception, and whatever was copied before it stays on disk.
 */
#include "Corvane/Modules/Core/IOExtensions.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <regex>

#include "engine/compat/Errors.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Path.h"

namespace Corvane {

namespace {

// Gives 32 hex digits, each picked by the low four bits of one draw. The generator is seeded once
// and shared by later calls without a lock, so calls must not overlap on several threads.
std::string NewIdentifier() {
    static std::random_device device;
    static std::mt19937_64 generator(device());
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id.push_back(hex[generator() & 15u]);
    return id;
}

void Check(const engine::IoStatus& status) {
    if (!status) throw engine::Exception("[IOExtensions] " + status.Error());
}

void CopyTree(const std::string& source, const std::string& copyTo, bool generateNewGUIDS) {
    Check(engine::FileIO::CreateFolders(copyTo));
    const auto files = engine::FileIO::ListFiles(source);
    if (!files) throw engine::Exception("[IOExtensions] " + files.Error());
    static const std::regex guid("guid: [0-9a-f]+");
    for (const std::string& file : files.Value()) {
        const std::string name = engine::Path::GetFileName(file);
        const std::string target = engine::Path::Combine(copyTo, name);
        Check(engine::FileIO::Copy(engine::Path::Combine(source, name), target, true));
        if (generateNewGUIDS && engine::Path::GetExtension(name) == ".meta") {
            const auto text = engine::FileIO::ReadAllText(target);
            if (!text) throw engine::Exception("[IOExtensions] " + text.Error());
            // One identifier is drawn per file and put at each match in it. Hex digits hold no
            // "$", which regex_replace would read as a group reference.
            Check(engine::FileIO::WriteAtomically(target,
                                                  std::regex_replace(text.Value(), guid, "guid: " + NewIdentifier())));
        }
    }
    const auto folders = engine::FileIO::ListFolders(source);
    if (!folders) throw engine::Exception("[IOExtensions] " + folders.Error());
    for (const std::string& folder : folders.Value()) {
        const std::string name = engine::Path::GetFileName(folder);
        CopyTree(engine::Path::Combine(source, name), engine::Path::Combine(copyTo, name), generateNewGUIDS);
    }
}

}  // namespace

void IOExtensions::Copy(const std::string& source, const std::string& copyTo, bool generateNewGUIDS) {
    std::error_code ec;
    // weakly_canonical resolves links and dots in the part of a path that exists and accepts a
    // target that has not been created yet.
    const auto from = std::filesystem::weakly_canonical(source, ec);
    const auto to = std::filesystem::weakly_canonical(copyTo, ec);
    const auto mismatch = std::mismatch(from.begin(), from.end(), to.begin(), to.end());
    // Reaching the end of the source path means the target is the source or lies below it. Whole
    // path components are compared, so "/a/b" may be copied to "/a/bc" but not to "/a/b/c".
    if (mismatch.first == from.end())
        throw engine::ArgumentError("[IOExtensions] Cannot copy " + source + " into itself (" + copyTo + ")");
    CopyTree(source, copyTo, generateNewGUIDS);
}

}  // namespace Corvane
