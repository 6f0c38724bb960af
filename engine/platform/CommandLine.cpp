/*
 * Sorts the arguments in one pass into recognised options, problems and the rest; nothing is
 * logged or rejected here, so the caller must look at problems itself.
 */
#include "engine/platform/CommandLine.h"

#include <string_view>

namespace engine {

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    constexpr std::string_view kLanguage = "--language";
    CommandLine out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--editor") {
            out.editor = true;
        } else if (arg == kLanguage) {
            // A following option is not taken as the value: "--language --editor" records a
            // problem, and the next turn still sets editor.
            if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1].rfind("--", 0) != 0) {
                // The increment consumes the value, keeping it out of rest. A repeated --language
                // replaces the earlier one.
                out.language = args[++i];
            } else {
                out.problems.push_back("--language needs a value, such as --language fr_FR");
            }
        } else if (std::string_view(arg).substr(0, kLanguage.size() + 1) == "--language=") {
            const std::string value = arg.substr(kLanguage.size() + 1);
            if (value.empty())
                out.problems.push_back("--language needs a value, such as --language fr_FR");
            else
                out.language = value;
        } else {
            out.rest.push_back(arg);
        }
    }
    return out;
}

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

}  // namespace engine
