#pragma once
// The commands of the localconfig program over the project's local configuration file (see
// README.md). Reads the file, applies the command, writes it back when it changed.
#include <ostream>
#include <string>
#include <vector>

namespace Tools {

// args without the program name; the content root must be configured (engine::Application).
// 0 on success, 1 on a file that cannot be read or written, 2 on a bad command line.
int RunLocalConfig(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tools
