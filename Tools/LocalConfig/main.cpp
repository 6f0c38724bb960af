// localconfig: shows and edits the project's local configuration file (see README.md).
#include <iostream>
#include <string>
#include <vector>

#include "Tools/LocalConfig/LocalConfigCommands.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::ApplicationConfig config;
    config.productName = "Runner";
    // Recognised only as the first argument. Both words are erased so that args[0] becomes the
    // command: "--content DIR show" leaves just "show". Without a value it stays in place and is
    // treated as a command.
    if (args.size() >= 2 && args[0] == "--content") {
        config.contentRoot = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    engine::Application::Configure(config);
    if (engine::Application::dataPath().empty()) {
        std::cerr << "localconfig: no content folder found; give one with --content DIR\n";
        return 1;
    }
    return Tools::RunLocalConfig(args, std::cout, std::cerr);
}
