/*
 * Picks paths apart and joins them by scanning characters, mostly from the end backwards. The
 * extension searches stop at the first separator they meet, so a dot in a folder name never counts
 * as an extension.
 */
#include "engine/platform/Path.h"

namespace engine {
namespace {

bool IsSeparator(char c) { return c == Path::DirectorySeparatorChar; }

}  // namespace

bool Path::IsPathRooted(std::string_view path) { return !path.empty() && IsSeparator(path.front()); }

std::string Path::Combine(std::string_view a, std::string_view b) { return Combine({a, b}); }

// An empty part adds nothing, not even a separator: {"a", ""} gives "a". A rooted part discards
// what was gathered before it, so {"a", "/b", "c"} gives "/b/c".
std::string Path::Combine(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) {
        if (part.empty()) continue;
        if (IsPathRooted(part)) {
            out.assign(part);
            continue;
        }
        if (!out.empty() && !IsSeparator(out.back())) out += DirectorySeparatorChar;
        out.append(part);
    }
    return out;
}

// A path ending in a separator has an empty file name: "a/b/" gives "".
std::string Path::GetFileName(std::string_view path) {
    const auto slash = path.find_last_of(DirectorySeparatorChar);
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Path::GetFileNameWithoutExtension(std::string_view path) {
    std::string name = GetFileName(path);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

std::string Path::GetExtension(std::string_view path) {
    for (std::size_t i = path.size(); i-- > 0;) {
        if (path[i] == '.') return i + 1 == path.size() ? std::string() : std::string(path.substr(i));
        if (IsSeparator(path[i])) break;
    }
    return {};
}

// For "a//b/c" the first loop stops with end at 4, the last separator, leaving "a//b", which
// collapses to "a/b". The root separator is never cut off, so "/a" gives "/".
std::string Path::GetDirectoryName(std::string_view path) {
    const std::size_t root = IsPathRooted(path) ? 1 : 0;
    std::size_t end = path.size();
    if (end <= root) return {};
    while (end > root && !IsSeparator(path[--end])) {}
    while (end > root && IsSeparator(path[end - 1])) --end;
    // Runs of separators inside the result collapse to one, as the runtime normalises them.
    std::string out;
    out.reserve(end);
    for (std::size_t i = 0; i < end; ++i)
        if (!(IsSeparator(path[i]) && !out.empty() && IsSeparator(out.back()))) out += path[i];
    return out;
}

std::string Path::ChangeExtension(std::string_view path, std::optional<std::string_view> extension) {
    if (path.empty()) return {};
    std::size_t keep = path.size();
    for (std::size_t i = path.size(); i-- > 0;) {
        if (path[i] == '.') {
            keep = i;
            break;
        }
        if (IsSeparator(path[i])) break;
    }
    std::string out(path.substr(0, keep));
    if (!extension) return out;
    // An empty extension still adds the dot: "a.txt" becomes "a.", while std::nullopt gives "a".
    if (extension->empty() || extension->front() != '.') out += '.';
    out.append(*extension);
    return out;
}

}  // namespace engine
