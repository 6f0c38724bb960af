#pragma once
// File access by full path, for engine modules that already hold a trusted path (the content
// root, the data folder). Game-facing code goes through DataFolder, which checks names first.
//
// Every call reports failure in its result with the path and the system's reason; nothing
// throws. Text reads decode byte-order marks (see engine/compat/TextFileEncoding.h); text writes are UTF-8 bytes
// exactly as given, without a mark.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/IoResult.h"

namespace engine {

using Bytes = std::vector<std::uint8_t>;

class FileIO {
public:
    static bool FileExists(const std::string& path);
    static bool FolderExists(const std::string& path);

    static IoResult<std::string> ReadAllBytes(const std::string& path);  // raw bytes in a string
    static IoResult<std::string> ReadAllText(const std::string& path);   // decoded to UTF-8

    // Replaces the file in one step: a temporary file in the same folder is written, flushed
    // to disk (fsync) and renamed over the target, so a crash at any point leaves either the
    // old content or the new, never a mix. The folder must exist.
    static IoStatus WriteAtomically(const std::string& path, std::string_view bytes);
    // Adds to the end of the file, creating it when absent (not atomic: for logs).
    static IoStatus Append(const std::string& path, std::string_view bytes);

    // Removing a file that is not there succeeds, as in the source runtime.
    static IoStatus Delete(const std::string& path);
    // Without overwrite, an existing target is an error. The copy is written atomically.
    static IoStatus Copy(const std::string& from, const std::string& to, bool overwrite);
    // Makes the folder and its missing parents (mode 0700 for new ones); an existing folder is fine.
    static IoStatus CreateFolders(const std::string& path);
    // Removes the folder with everything in it; a folder that is not there succeeds.
    static IoStatus DeleteFolder(const std::string& path);

    // Names (not paths) of the regular files, or of the sub-folders, in ordinal order.
    static IoResult<std::vector<std::string>> ListFiles(const std::string& folder);
    static IoResult<std::vector<std::string>> ListFolders(const std::string& folder);

    // Prefix of the temporary files WriteAtomically leaves behind when it is killed mid-write:
    // "<path>.tmp-". Owners of a file may remove such leftovers when they open it.
    static std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }
};

}  // namespace engine
