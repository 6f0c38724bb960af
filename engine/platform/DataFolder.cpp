/*
 * Turns plain file names into paths inside one root folder and hands the work to FileIO. Calls
 * that take a name go through PathOf, which applies CheckName and logs a refusal, so a bad name
 * stops the call before the disk is touched. Writing and appending then create the root if needed,
 * while reading and listing leave a missing root missing.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/Path.h"

namespace engine {
namespace {

// Shows a NUL as the two characters \0, so that the refused character is visible in the message.
std::string Quoted(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out + "\"";
}

}  // namespace

DataFolder::DataFolder(std::string root) : m_root(std::move(root)) {}

// The rules are stricter than Linux needs: a backslash is refused although it is an ordinary
// character there, and so is ".." anywhere, as in "a..b".
std::string DataFolder::CheckName(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "a path separator is not allowed, only a plain file name";
    if (name.find("..") != std::string_view::npos) return "\"..\" is not allowed in a file name";
    // "." would name the root itself, and DeleteFolder would then remove the whole data folder.
    if (name == ".") return "\".\" is not a file name";
    // System calls stop at the first NUL, so "a\0b" would pass as one name and open another, "a".
    if (name.find('\0') != std::string_view::npos) return "a NUL character is not allowed in a file name";
    return {};
}

// The same text is logged and returned, so even callers that only give back a bool, such as
// Exists, leave a trace of the refusal.
IoResult<std::string> DataFolder::PathOf(std::string_view name) const {
    const std::string why = CheckName(name);
    if (!why.empty()) {
        std::string message = "[DataFolder] Refused the name " + Quoted(name) + " in \"" + m_root + "\": " + why;
        Log::Error(message);
        return IoStatus::Failure(std::move(message));
    }
    return Path::Combine(m_root, name);
}

IoStatus DataFolder::EnsureRoot() const { return FileIO::CreateFolders(m_root); }

bool DataFolder::Exists(std::string_view name) const {
    IoResult<std::string> path = PathOf(name);
    return path && FileIO::FileExists(path.Value());
}

bool DataFolder::FolderExists(std::string_view name) const {
    IoResult<std::string> path = PathOf(name);
    return path && FileIO::FolderExists(path.Value());
}

IoResult<std::string> DataFolder::ReadText(std::string_view name) const {
    IoResult<std::string> path = PathOf(name);
    if (!path) return path;
    return FileIO::ReadAllText(path.Value());
}

IoResult<Bytes> DataFolder::ReadBytes(std::string_view name) const {
    IoResult<std::string> path = PathOf(name);
    if (!path) return path.Status();
    IoResult<std::string> data = FileIO::ReadAllBytes(path.Value());
    if (!data) return data.Status();
    const std::string& s = data.Value();
    return Bytes(s.begin(), s.end());
}

IoStatus DataFolder::WriteText(std::string_view name, std::string_view text) const {
    IoResult<std::string> path = PathOf(name);
    if (!path) return path.Status();
    // Repeated on each write, so a root deleted while the program runs is made again.
    if (IoStatus made = EnsureRoot(); !made) return made;
    return FileIO::WriteAtomically(path.Value(), text);
}

IoStatus DataFolder::WriteBytes(std::string_view name, const Bytes& bytes) const {
    // Shares the path of WriteText, which passes bytes on unchanged; the view carries the length,
    // so zero bytes are kept.
    return WriteText(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

IoStatus DataFolder::AppendText(std::string_view name, std::string_view text) const {
    IoResult<std::string> path = PathOf(name);
    if (!path) return path.Status();
    if (IoStatus made = EnsureRoot(); !made) return made;
    return FileIO::Append(path.Value(), text);
}

IoStatus DataFolder::Delete(std::string_view name) const {
    IoResult<std::string> path = PathOf(name);
    if (!path) return path.Status();
    return FileIO::Delete(path.Value());
}

// Both names are checked before either file is touched. EnsureRoot is not needed: a source that
// exists means that the root does too.
IoStatus DataFolder::Copy(std::string_view from, std::string_view to, bool overwrite) const {
    IoResult<std::string> source = PathOf(from);
    if (!source) return source.Status();
    IoResult<std::string> target = PathOf(to);
    if (!target) return target.Status();
    return FileIO::Copy(source.Value(), target.Value(), overwrite);
}

IoStatus DataFolder::CreateFolder(std::string_view name) const {
    IoResult<std::string> path = PathOf(name);
    if (!path) return path.Status();
    return FileIO::CreateFolders(path.Value());
}

IoStatus DataFolder::DeleteFolder(std::string_view name) const {
    IoResult<std::string> path = PathOf(name);
    if (!path) return path.Status();
    return FileIO::DeleteFolder(path.Value());
}

// Creates nothing. The result is a DataFolder with the sub-folder as its root, so its names are
// checked against the same rules.
IoResult<DataFolder> DataFolder::Folder(std::string_view name) const {
    IoResult<std::string> path = PathOf(name);
    if (!path) return path.Status();
    return DataFolder(path.Value());
}

IoResult<std::vector<std::string>> DataFolder::ListFiles() const {
    // Before the first write there is no root, which counts as an empty list and not as an error.
    if (!FileIO::FolderExists(m_root)) return std::vector<std::string>{};
    return FileIO::ListFiles(m_root);
}

IoResult<std::vector<std::string>> DataFolder::ListFolders() const {
    if (!FileIO::FolderExists(m_root)) return std::vector<std::string>{};
    return FileIO::ListFolders(m_root);
}

}  // namespace engine
