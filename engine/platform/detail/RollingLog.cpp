/*
 * Rolls a log over by renaming it before the append that would exceed the limit.
 */
#include "engine/platform/detail/RollingLog.h"

#include <filesystem>
#include <system_error>

namespace engine::detail {

IoStatus AppendRollingLine(const DataFolder& folder, const std::string& name, const std::string& rolledName,
                           const std::string& line, std::size_t limit) {
    const IoResult<std::string> path = folder.PathOf(name);
    if (!path) return path.Status();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path.Value(), ec);
    // With a limit of 100, a 90-byte file takes 10 more bytes but rolls at 11. A missing file sets
    // `ec` and skips this, and a failed rename still lets the line be appended.
    if (!ec && size > 0 && size + line.size() > limit) {
        const IoResult<std::string> rolled = folder.PathOf(rolledName);
        if (rolled) std::filesystem::rename(path.Value(), rolled.Value(), ec);
    }
    return folder.AppendText(name, line);
}

}  // namespace engine::detail
