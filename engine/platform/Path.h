#pragma once
// Path text functions with the source runtime's rules on a Unix system: '/' is the only
// separator and a path starting with it is rooted. Pure text: nothing touches the disk.
//
//   Combine("a", "b/c.txt")                 "a/b/c.txt"   (a rooted later part restarts: "/x")
//   GetFileName("a/b.tar.gz")               "b.tar.gz"
//   GetFileNameWithoutExtension(".bashrc")  ""
//   GetExtension("a/b.tar.gz")              ".gz"         ("a." and "a" give "")
//   GetDirectoryName("a//b/c")              "a/b"         ("/" and "" give "", "a" gives "")
//   ChangeExtension("a.txt", "json")        "a.json"      (std::nullopt removes it: "a")
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Path {
public:
    static constexpr char DirectorySeparatorChar = '/';

    static bool IsPathRooted(std::string_view path);
    static std::string Combine(std::string_view a, std::string_view b);
    static std::string Combine(std::initializer_list<std::string_view> parts);
    static std::string GetFileName(std::string_view path);
    static std::string GetFileNameWithoutExtension(std::string_view path);
    static std::string GetExtension(std::string_view path);
    static bool HasExtension(std::string_view path) { return !GetExtension(path).empty(); }
    // The runtime returns null for a root or an empty path; here that is "" as well.
    static std::string GetDirectoryName(std::string_view path);
    static std::string ChangeExtension(std::string_view path, std::optional<std::string_view> extension);
};

}  // namespace engine
