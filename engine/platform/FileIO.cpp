/*
 * Wraps POSIX calls and std::filesystem so that failures come back as results carrying the path
 * and the system's reason. Descriptors are held by Fd, and both writers send their data through
 * WriteAll. WriteAtomically is the base for replacing content, and Copy builds on it. Errors are
 * taken from errno straight after the failing call, an order that must be kept because later calls
 * may overwrite it.
 */
#include "engine/platform/FileIO.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "engine/compat/TextFileEncoding.h"
#include "engine/platform/Ordinal.h"
#include "engine/platform/Path.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::strerror(error); }

IoStatus Fail(std::string_view what, const std::string& path, int error) {
    return IoStatus::Failure(std::string(what) + " \"" + path + "\": " + Reason(error));
}

IoStatus Fail(std::string_view what, const std::string& path, const std::error_code& ec) {
    return IoStatus::Failure(std::string(what) + " \"" + path + "\": " + ec.message());
}

// Closes the descriptor on every path out.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // Two owners would close the same number twice, and by then it could belong to another file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_fd; }
    // Closes now so that a failing close is seen (it can report a lost write).
    int Close() {
        const int r = ::close(m_fd);
        // Marks the descriptor as gone, even after a failing close, so that the destructor does
        // not close it again.
        m_fd = -1;
        return r;
    }

private:
    int m_fd;
};

// write may take only part of the data: if 4 of 10 bytes go out, the next turn sends the other 6.
// On false, errno still holds the reason.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is only durable once the folder entry itself is on disk.
void SyncFolder(const std::string& folder) {
    // An empty folder stands for the current one. Failures are ignored, since the rename has
    // already taken place.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The process id separates processes and the atomic counter separates calls within one. In process
// 812, the first name for "a.txt" is "a.txt.tmp-812-1".
std::string UniqueTemporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return FileIO::TemporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

IoResult<std::vector<std::string>> List(const std::string& folder, bool folders) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return Fail("Could not list", folder, ec);
    std::vector<std::string> names;
    // A failing increment makes the iterator equal to the end, so the loop just stops. The check
    // of ec after it tells a broken listing from a complete one.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // Kept apart from ec so that an entry whose type cannot be read is skipped without failing
        // the listing.
        std::error_code typeEc;
        const bool match = folders ? it->is_directory(typeEc) : it->is_regular_file(typeEc);
        if (match) names.push_back(it->path().filename().string());
    }
    if (ec) return Fail("Could not list", folder, ec);
    std::sort(names.begin(), names.end(), OrdinalLess{});
    return names;
}

}  // namespace

// stat follows symbolic links, so a link to a regular file counts and a dangling link does not.
bool FileIO::FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileIO::FolderExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

IoResult<std::string> FileIO::ReadAllBytes(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) return Fail("Could not open", path, errno);
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0) return Fail("Could not read", path, errno);
    // Opening a folder read-only succeeds on Linux, so it is turned away here with a clear reason.
    if (S_ISDIR(st.st_mode)) return Fail("Could not read", path, EISDIR);
    std::string data;
    // The size is only a hint for the allocation; the loop reads until end of file, even if the
    // file grows or reports size 0.
    if (st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail("Could not read", path, errno);
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

IoResult<std::string> FileIO::ReadAllText(const std::string& path) {
    IoResult<std::string> bytes = ReadAllBytes(path);
    if (!bytes) return bytes;
    return TextFileEncoding::Decode(bytes.Value());
}

IoStatus FileIO::WriteAtomically(const std::string& path, std::string_view bytes) {
    const std::string temp = UniqueTemporaryName(path);
    // O_EXCL makes the open fail if the name is already taken, so another writer's temporary file
    // is not overwritten.
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.Get() < 0) return Fail("Could not write", path, errno);
    // Takes the error as an argument because unlink may change errno before the message is built.
    auto abandon = [&](int error) {
        ::unlink(temp.c_str());
        return Fail("Could not write", path, error);
    };
    if (!WriteAll(fd.Get(), bytes)) return abandon(errno);
    // The data must reach the disk before the rename; otherwise a crash could leave the target
    // name on incomplete content.
    if (::fsync(fd.Get()) != 0) return abandon(errno);
    if (fd.Close() != 0) return abandon(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon(errno);
    SyncFolder(Path::GetDirectoryName(path));
    return IoStatus::Success();
}

IoStatus FileIO::Append(const std::string& path, std::string_view bytes) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (fd.Get() < 0) return Fail("Could not append to", path, errno);
    if (!WriteAll(fd.Get(), bytes)) return Fail("Could not append to", path, errno);
    if (fd.Close() != 0) return Fail("Could not append to", path, errno);
    return IoStatus::Success();
}

IoStatus FileIO::Delete(const std::string& path) {
    if (FolderExists(path)) return Fail("Could not delete", path, EISDIR);
    // ENOENT counts as success, because the file is gone either way.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail("Could not delete", path, errno);
    return IoStatus::Success();
}

IoStatus FileIO::Copy(const std::string& from, const std::string& to, bool overwrite) {
    if (!FileExists(from)) return Fail("Could not copy", from, ENOENT);
    if (!overwrite && (FileExists(to) || FolderExists(to))) return Fail("Could not copy to", to, EEXIST);
    IoResult<std::string> data = ReadAllBytes(from);
    if (!data) return data.Status();
    // The whole content passes through memory, and the target gets the mode of a new file, not
    // that of the source.
    return WriteAtomically(to, data.Value());
}

IoStatus FileIO::CreateFolders(const std::string& path) {
    if (path.empty()) return IoStatus::Failure("Could not create a folder: the path is empty");
    if (FolderExists(path)) return IoStatus::Success();
    const std::string parent = Path::GetDirectoryName(path);
    // The second test ends the recursion at a path that is its own parent.
    if (!parent.empty() && parent != path) {
        IoStatus made = CreateFolders(parent);
        if (!made) return made;
    }
    // Another process may create the folder after the check above. EEXIST is therefore fine if a
    // folder is there now, but not if the name belongs to a file.
    if (::mkdir(path.c_str(), 0700) != 0 && !(errno == EEXIST && FolderExists(path)))
        return Fail("Could not create the folder", path, errno);
    return IoStatus::Success();
}

IoStatus FileIO::DeleteFolder(const std::string& path) {
    // remove_all would delete a plain file as well, so that case is refused first.
    if (FileExists(path)) return Fail("Could not delete the folder", path, ENOTDIR);
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) return Fail("Could not delete the folder", path, ec);
    return IoStatus::Success();
}

IoResult<std::vector<std::string>> FileIO::ListFiles(const std::string& folder) { return List(folder, false); }

IoResult<std::vector<std::string>> FileIO::ListFolders(const std::string& folder) { return List(folder, true); }

}  // namespace engine
