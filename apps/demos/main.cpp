// The demo executable: one scene of the framework's modules by name, in a window or headless,
// with every option of the game executable.
//
//   demos --scene NAME [game options...]     demos --scene list
#include <cstdio>
#include <string>
#include <vector>

#include "apps/demos/DemoRegistry.h"
#include "apps/demos/DemoSetup.h"
#include "engine/app/AppRunner.h"

namespace {

void PrintScenes(std::FILE* out) {
    std::fprintf(out, "scenes:\n");
    for (const demos::DemoScene* scene : demos::DemoRegistry::All())
        std::fprintf(out, "  %-20s %s\n", scene->name.c_str(), scene->summary.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    std::string scene;
    std::string error;
    if (!demos::TakeSceneOption(args, scene, error)) {
        std::fprintf(stderr, "demos: %s\n", error.c_str());
        return 2;
    }
    if (scene == "list") {
        PrintScenes(stdout);
        return 0;
    }
    if (scene.empty() || !demos::DemoRegistry::Find(scene)) {
        if (scene.empty())
            std::fprintf(stderr, "demos: choose a scene with --scene NAME\n");
        else
            std::fprintf(stderr, "demos: no scene is called \"%s\"\n", scene.c_str());
        PrintScenes(stderr);
        return 2;
    }
    std::vector<char*> rest;
    for (std::string& a : args) rest.push_back(a.data());
    return engine::RunApp(static_cast<int>(rest.size()), rest.data(), demos::MakeDemoSetup(scene));
}
