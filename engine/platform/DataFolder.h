#pragma once
// The game's files, confined to one folder (the persistent data folder, or a folder inside it).
//
// Every call takes a plain file name. A name that could reach outside the folder (one holding a
// path separator '/' or '\', "..", a NUL, or an empty name) is refused: the call fails with a
// clear message and the refusal is logged as an error. The folder itself is made on first use.
//
//   DataFolder data = Application::dataFolder();
//   data.WriteText("notes.txt", "one\ntwo\n");           // atomic, UTF-8 without a mark
//   std::string text = data.ReadText("notes.txt").ValueOr("");
//   DataFolder shots = data.Folder("recordings").Value();  // a confined sub-folder
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FileIO.h"
#include "engine/platform/IoResult.h"

namespace engine {

class DataFolder {
public:
    explicit DataFolder(std::string root);

    const std::string& Root() const { return m_root; }

    // The full path of a file in this folder, or the refusal.
    IoResult<std::string> PathOf(std::string_view name) const;
    // Empty when the name is acceptable, else why it is refused.
    static std::string CheckName(std::string_view name);

    bool Exists(std::string_view name) const;        // a regular file
    bool FolderExists(std::string_view name) const;  // a sub-folder

    IoResult<std::string> ReadText(std::string_view name) const;
    IoResult<Bytes> ReadBytes(std::string_view name) const;
    IoStatus WriteText(std::string_view name, std::string_view text) const;
    IoStatus WriteBytes(std::string_view name, const Bytes& bytes) const;
    IoStatus AppendText(std::string_view name, std::string_view text) const;
    IoStatus Delete(std::string_view name) const;
    IoStatus Copy(std::string_view from, std::string_view to, bool overwrite = false) const;

    IoStatus CreateFolder(std::string_view name) const;
    IoStatus DeleteFolder(std::string_view name) const;  // with everything in it
    // A DataFolder for a sub-folder (made on its first use), confined in the same way.
    IoResult<DataFolder> Folder(std::string_view name) const;

    // Names of the files, or of the sub-folders, in ordinal order (empty before first use).
    IoResult<std::vector<std::string>> ListFiles() const;
    IoResult<std::vector<std::string>> ListFolders() const;

private:
    IoStatus EnsureRoot() const;

    std::string m_root;
};

}  // namespace engine
