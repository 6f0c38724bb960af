#pragma once
// The options the platform layer reads from the command line; everything else is kept, in
// order, for the application.
//
//   --language X | --language=X   system language (a name such as "French" or a locale "fr_FR")
//   --editor                      turns on the editor-only branches (isEditor)
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
    std::optional<std::string> language;
    bool editor = false;
    std::vector<std::string> rest;      // unrecognised arguments, in order
    std::vector<std::string> problems;  // e.g. "--language" without a value

    // args excludes the program name.
    static CommandLine Parse(const std::vector<std::string>& args);
    static CommandLine Parse(int argc, const char* const* argv);  // skips argv[0]
};

}  // namespace engine
