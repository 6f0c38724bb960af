// The game executable: the game scene from content, in a window or headless.
//
//   game [app runner options...] [--replay FILE]
#include <cstdio>
#include <string>
#include <vector>

#include "apps/game/GameSetup.h"
#include "engine/app/AppRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    game::GameOptions options;
    std::string error;
    if (!game::TakeGameOptions(args, options, error)) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), game::GameUsage());
        return 2;
    }
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") std::printf("%s", game::GameUsage());
    std::vector<char*> rest;
    for (std::string& a : args) rest.push_back(a.data());
    return engine::RunApp(static_cast<int>(rest.size()), rest.data(), game::MakeGameSetup(options));
}
